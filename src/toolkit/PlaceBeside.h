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
// height fits there, or else just right of it where its width fits; where neither does, the
// designed place kept on the area, title bar first.
constexpr PixelBox PlacedBeside(const PixelBox& frame, const PixelBox& other,
                                const PixelBox& area) {
    const PixelBox kept = KeptOnWorkArea(frame, area);
    if (!Overlap(kept, other)) return kept;
    if (other.bottom() + frame.height <= area.bottom())
        return KeptOnWorkArea({kept.left, other.bottom(), frame.width, frame.height}, area);
    if (other.right() + frame.width <= area.right())
        return KeptOnWorkArea({other.right(), kept.top, frame.width, frame.height}, area);
    return kept;
}

}  // namespace quorvane
