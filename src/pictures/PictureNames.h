#pragma once

#include <string>

#include "Picture.h"

namespace quorvane {

// Each picture is drawn at two scales: 50 x 50 pixels, and 100 x 100 ("@2x"). A screen with
// more than one pixel to a logical pixel takes the larger artwork, scaled down if need be.
constexpr int ArtworkScale(double pixelRatio) { return pixelRatio > 1.0 ? 2 : 1; }
// The same for a density in dots per inch, 96 being one pixel to a logical pixel.
constexpr int ArtworkScaleAtDpi(int dpi) { return ArtworkScale(dpi / 96.0); }

// "Image13.png" or "Image13@2x.png": the artwork's file, also its name among Qt's resources.
inline std::string PictureFileName(Picture picture, int scale) {
    return PictureName(picture) + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png";
}

// "IMAGE13" or "IMAGE13_2X": its resource in the Windows program, where names are upper case
// and may hold neither "@" nor ".".
inline std::string PictureResourceName(Picture picture, int scale) {
    return "IMAGE" + std::to_string(PictureNumber(picture)) +
           (scale == 1 ? "" : "_" + std::to_string(scale) + "X");
}

}  // namespace quorvane
