#include "PlatformRegistry.h"

#include "MemoryRegistry.h"

namespace quorvane {

std::unique_ptr<Registry> MakePlatformRegistry() { return std::make_unique<MemoryRegistry>(); }

}  // namespace quorvane
