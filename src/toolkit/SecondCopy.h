#pragma once

#include "WorkArea.h"

namespace quorvane {

// Where a window's frame goes when the same window of another copy of the game already lies at
// `other`: on top of it, as both start from the same stored place, the player would see one
// window. Within `step` (a title bar's height) of it, the frame moves that far down and to the
// right of it, kept on the work area; where the area's far corner holds it back onto the other,
// up and to the left instead. A frame elsewhere keeps its place. Device pixels throughout.
constexpr PixelBox OffsetFromOtherCopy(PixelBox frame, const PixelBox& other, int step,
                                       const PixelBox& area) {
    const auto within = [step](const PixelBox& a, const PixelBox& b) {
        return (a.left > b.left ? a.left - b.left : b.left - a.left) < step &&
               (a.top > b.top ? a.top - b.top : b.top - a.top) < step;
    };
    if (step <= 0 || !within(frame, other)) return frame;
    PixelBox moved = frame;
    moved.left = other.left + step;
    moved.top = other.top + step;
    moved = KeptOnWorkArea(moved, area);
    if (!within(moved, other)) return moved;
    moved.left = other.left - step;
    moved.top = other.top - step;
    return KeptOnWorkArea(moved, area);
}

}  // namespace quorvane
