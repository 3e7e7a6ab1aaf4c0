#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "Picture.h"

namespace quorvane {

// The built-in pictures for one screen density, each decoded once with WIC from the resources
// compiled into the program and kept as one bitmap, which the holder and every cell showing it
// share. At 96 dpi they are the 50 x 50 artwork, at 192 dpi the 100 x 100 artwork as drawn;
// other densities get the larger artwork resampled once to 50 * dpi / 96 pixels.
class PictureBitmaps {
public:
    explicit PictureBitmaps(int dpi);
    ~PictureBitmaps();
    PictureBitmaps(const PictureBitmaps&) = delete;
    PictureBitmaps& operator=(const PictureBitmaps&) = delete;

    HBITMAP bitmap(Picture picture) const { return bitmaps_[PictureIndex(picture)]; }
    int dpi() const { return dpi_; }
    // Width and height of every picture, in pixels.
    int edge() const { return edge_; }

    static int EdgeAt(int dpi) { return MulDiv(50, dpi, 96); }
    // "IMAGE13" or "IMAGE13_2X": the picture's resource in the program.
    static std::wstring ResourceName(Picture picture, int scale);

private:
    void DeleteAll();

    int dpi_;
    int edge_;
    std::array<HBITMAP, kPictureCount> bitmaps_{};
};

}  // namespace quorvane
