#pragma once

#include <string>

#include "Picture.h"

namespace quorvane {

// The pictures as files of the site, which the browser decodes once and shares between every
// image that shows them; at a device-pixel ratio above 1 it takes the 100 x 100 artwork.
class PictureSet {
public:
    // What an <img> takes: the 50 x 50 file in src, the @2x one in srcset.
    static std::string Source(Picture picture);
    static std::string SourceSet(Picture picture);
    // The window icon's file.
    static std::string Icon();
};

}  // namespace quorvane
