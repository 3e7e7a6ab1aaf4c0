#pragma once

#include <string>

#include "Picture.h"

namespace quorvane {

// The pictures as files of the site, which the browser decodes once and shares between every
// image that shows them; at a device-pixel ratio above 1 it takes the 2x, 3x or 4x artwork.
class PictureSet {
public:
    // What an <img> takes: the 50 x 50 file in src, the @2x to @4x ones in srcset.
    static std::string Source(Picture picture);
    static std::string SourceSet(Picture picture);
    // The window icon's file.
    static std::string Icon();
    // From now on, at a ratio between whole ones, the board's cells show their pictures
    // resampled smoothly to the screen's pixels, once per ratio, and on whole device pixels.
    static void DrawSharp();
};

}  // namespace quorvane
