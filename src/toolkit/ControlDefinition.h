#pragma once

#include "Twips.h"

namespace quorvane {

// One control of a window as designed: its name, its caption (UTF-8) and its place.
struct ControlDefinition {
    const char* name;
    const char* caption;
    TwipRect place;
};

}  // namespace quorvane
