#pragma once

#include "Twips.h"
#include "WorkArea.h"

namespace quorvane {

// Whether two boxes share a pixel.
constexpr bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Where a window opened from another one goes when both share one small area, as the page's
// windows share the browser's viewport: at its designed place kept on the area, as on the
// desktop, unless that covers the other window; then just below the other window where its
// height fits there, or else just right of it where its width fits; where neither does, as far
// down as the area lets it, so that the other window's top (a menu bar) shows as long as it can.
// Kept on the area in each case, title bar first.
constexpr PixelBox PlacedBeside(const PixelBox& frame, const PixelBox& other,
                                const PixelBox& area) {
    const PixelBox kept = KeptOnWorkArea(frame, area);
    if (!Overlap(kept, other)) return kept;
    const PixelBox below =
        KeptOnWorkArea({kept.left, other.bottom(), frame.width, frame.height}, area);
    if (other.bottom() + frame.height > area.bottom() &&
        other.right() + frame.width <= area.right())
        return KeptOnWorkArea({other.right(), kept.top, frame.width, frame.height}, area);
    return below;
}

}  // namespace quorvane
