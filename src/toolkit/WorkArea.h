#pragma once

#include <algorithm>

#include "Twips.h"

namespace quorvane {

// Where a window's frame goes so that it lies on a screen's work area: a stored place that fits
// stays as it is; one partly off the area is moved just onto it; in a direction in which the
// frame is larger than the area, it starts at the area's start, keeping the title bar on it.
constexpr PixelBox KeptOnWorkArea(PixelBox frame, const PixelBox& area) {
    // The far edge first, then the near one, which wins when the frame is the larger.
    frame.left = std::max(area.left, std::min(frame.left, area.right() - frame.width));
    frame.top = std::max(area.top, std::min(frame.top, area.bottom() - frame.height));
    return frame;
}

}  // namespace quorvane
