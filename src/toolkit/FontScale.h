#pragma once

#include <cmath>

#include "Twips.h"

namespace quorvane {

// Layouts were designed for a 9 pt font at 96 dpi. A larger font (in points, or through a
// higher font dpi) grows a layout by the same ratio, so that its captions still fit; a smaller
// one never shrinks it.
class FontScale {
public:
    static constexpr double kDesignPoints = 9.0;
    static constexpr double kDesignDpi = 96.0;

    static double For(double points, double dpi = kDesignDpi) {
        const double ratio = (points * dpi) / (kDesignPoints * kDesignDpi);
        return ratio > 1.0 ? ratio : 1.0;
    }

    static int Twips(int twips, double scale) {
        return static_cast<int>(std::lround(twips * scale));
    }
    // Grows a control's place; a window's own position on the screen stays as stored.
    static TwipRect Place(TwipRect r, double scale) {
        return {Twips(r.left, scale), Twips(r.top, scale), Twips(r.width, scale),
                Twips(r.height, scale)};
    }
    static TwipLine Ends(TwipLine l, double scale) {
        return {Twips(l.x1, scale), Twips(l.y1, scale), Twips(l.x2, scale), Twips(l.y2, scale)};
    }
};

}  // namespace quorvane
