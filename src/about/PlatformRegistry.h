#pragma once

#include <memory>

#include "Registry.h"

namespace quorvane {

// The system's registry on Windows; elsewhere one without keys, so lookups fail there.
std::unique_ptr<Registry> MakePlatformRegistry();

}  // namespace quorvane
