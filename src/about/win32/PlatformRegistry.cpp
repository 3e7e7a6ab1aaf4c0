/*
 * Supplies a new WindowsRegistry to each caller, who owns it.
 */
#include "PlatformRegistry.h"

#include "WindowsRegistry.h"

namespace quorvane {

std::unique_ptr<Registry> MakePlatformRegistry() { return std::make_unique<WindowsRegistry>(); }

}  // namespace quorvane
