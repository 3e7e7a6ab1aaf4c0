#pragma once

#include <algorithm>

#include "Twips.h"

namespace quorvane {

struct PixelPoint {
    int x, y;
    bool operator==(const PixelPoint&) const = default;
};

// Where a straight line lies on its parent, in pixels. It gets a window of its own, `box`, which
// may reach past the parent's edge: the parent clips it there, and a window that later grows
// shows more of it. The pen lies below and to the right of the end points, so a line of width w
// covers w whole pixel rows (or columns) from its y (or x), ends included.
struct LineGeometry {
    PixelBox box;         // on the parent
    PixelPoint from, to;  // the ends, from the box's top-left
    int width;            // of the pen

    bool operator==(const LineGeometry&) const = default;
};

// A line between two points of its parent, `width` pixels wide.
constexpr LineGeometry LineBetween(PixelPoint a, PixelPoint b, int width) {
    // Not from the two ends' order: a line drawn right to left covers the same pixels.
    const PixelPoint origin{std::min(a.x, b.x), std::min(a.y, b.y)};
    const PixelBox box{origin.x, origin.y, std::max(a.x, b.x) - origin.x + width,
                       std::max(a.y, b.y) - origin.y + width};
    return {box, {a.x - origin.x, a.y - origin.y}, {b.x - origin.x, b.y - origin.y}, width};
}

// A line with ends in twips, `width` pixels wide at 96 dpi, on a screen of `dpi`.
constexpr LineGeometry LineAt(TwipLine ends, int width, int dpi) {
    const int pen = (width * dpi + 48) / 96;  // to the nearest pixel
    return LineBetween({TwipsToPixels(ends.x1, dpi), TwipsToPixels(ends.y1, dpi)},
                       {TwipsToPixels(ends.x2, dpi), TwipsToPixels(ends.y2, dpi)}, pen);
}

}  // namespace quorvane
