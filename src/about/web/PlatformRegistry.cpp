/*
 * Supplies a new EmptyRegistry to each caller, who owns it.
 */
#include "PlatformRegistry.h"

#include "EmptyRegistry.h"

namespace quorvane {

std::unique_ptr<Registry> MakePlatformRegistry() { return std::make_unique<EmptyRegistry>(); }

}  // namespace quorvane
