#pragma once

#include <string>

#include "Picture.h"

namespace quorvane {

// Each picture is drawn at four scales: 50 x 50 pixels, and 100, 150 and 200 ("@2x" to "@4x").
inline constexpr int kPictureEdge = 50;
inline constexpr int kLargestArtworkScale = 4;

// A picture's edge in device pixels on a screen of this ratio, rounded as the toolkits round a
// widget's size: 63 at 1.25, 75 at 1.5.
constexpr int DevicePictureEdge(double pixelRatio) {
    return static_cast<int>(kPictureEdge * pixelRatio + 0.5);
}
// The same for a density in dots per inch, 96 being one pixel to a logical pixel, rounded as
// MulDiv rounds.
constexpr int DevicePictureEdgeAtDpi(int dpi) { return (kPictureEdge * dpi + 48) / 96; }

// The artwork a screen takes: the smallest set at least as large as the picture on the screen,
// so that it is only ever scaled down (the largest above 4). Decided on the rounded edge, so that
// a ratio a hair above a whole one still gets that set unscaled.
constexpr int ArtworkScaleForEdge(int deviceEdge) {
    for (int scale = 1; scale < kLargestArtworkScale; ++scale)
        if (kPictureEdge * scale >= deviceEdge) return scale;
    return kLargestArtworkScale;
}
constexpr int ArtworkScale(double pixelRatio) {
    return ArtworkScaleForEdge(DevicePictureEdge(pixelRatio));
}
constexpr int ArtworkScaleAtDpi(int dpi) {
    return ArtworkScaleForEdge(DevicePictureEdgeAtDpi(dpi));
}

// Whether the set's pixels are the screen's pixels one for one; where not, the set is resampled
// smoothly (Resample.h) to the device edge, once for each ratio.
constexpr bool ArtworkIsExact(int deviceEdge) {
    return kPictureEdge * ArtworkScaleForEdge(deviceEdge) == deviceEdge;
}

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
