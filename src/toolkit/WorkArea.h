#pragma once

#include <algorithm>
#include <cmath>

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

// What a window manager's frame adds around a window's client area, in device pixels.
struct FrameMargins {
    int left, top, right, bottom;
};

// A client area's top-left corner in logical pixels.
struct LogicalPoint {
    int x, y;
    bool operator==(const LogicalPoint&) const = default;
};

namespace detail {

// The device pixel a toolkit puts a logical one on at `scale` device pixels each, rounding
// halves away from zero as Qt's qRound does: -12.5 lands on -13, on a screen left of the first.
inline int DevicePixel(int logical, double scale) {
    return static_cast<int>(std::round(logical * scale));
}

// The first logical pixel that lands on device pixel `device` or after it, and the last that
// lands on it or before it.
inline int LogicalAtOrAfter(int device, double scale) {
    int logical = static_cast<int>(std::floor(device / scale));
    while (DevicePixel(logical, scale) < device) ++logical;
    while (DevicePixel(logical - 1, scale) >= device) --logical;
    return logical;
}
inline int LogicalAtOrBefore(int device, double scale) {
    int logical = static_cast<int>(std::ceil(device / scale));
    while (DevicePixel(logical, scale) > device) --logical;
    while (DevicePixel(logical + 1, scale) <= device) ++logical;
    return logical;
}

// One direction of KeptOnWorkArea below: `start` the client's logical start, `size` its device
// extent, `before` and `after` the frame's, [areaStart, areaEnd) the area's device pixels.
inline int KeptOnAxis(int start, int size, int before, int after, int areaStart, int areaEnd,
                      double scale) {
    // The device pixels the client may start on with its frame inside.
    const int first = areaStart + before, last = areaEnd - after - size;
    const int now = DevicePixel(start, scale);
    if (now >= first && now <= last) return start;
    // Back from the far edge, unless no logical pixel lands in between; the near edge wins
    // then, as it does for a frame larger than the area.
    if (now > last && last >= first) {
        const int back = LogicalAtOrBefore(last, scale);
        if (DevicePixel(back, scale) >= first) return back;
    }
    return LogicalAtOrAfter(first, scale);
}

}  // namespace detail

// Where a window's client area goes, in logical pixels of `scale` device pixels each, so that
// its frame lies on the work area. The client's size, the frame and the area are in device
// pixels, which is what the window manager and the screen report; the stored place `start` is
// kept whenever its frame fits. Otherwise the frame moves just onto the area as above, and the
// client's logical place is rounded inwards: at a fractional scale the device pixel it lands on
// still has the frame inside. Logical and device pixels share their origin.
inline LogicalPoint KeptOnWorkArea(LogicalPoint start, int width, int height,
                                   const FrameMargins& frame, const PixelBox& area, double scale) {
    return {
        detail::KeptOnAxis(start.x, width, frame.left, frame.right, area.left, area.right(), scale),
        detail::KeptOnAxis(start.y, height, frame.top, frame.bottom, area.top, area.bottom(),
                           scale)};
}

}  // namespace quorvane
