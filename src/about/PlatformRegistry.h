#pragma once

#include <memory>

#include "Registry.h"

namespace quorvane {

// The system's registry on Windows; elsewhere an empty in-memory one, so lookups fail there.
std::unique_ptr<Registry> MakePlatformRegistry();

}  // namespace quorvane
