#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Picture.h"
#include "PictureNames.h"

struct IWICImagingFactory;

namespace quorvane {

// The built-in pictures for one screen density, each made once from the resources compiled
// into the program and kept as one bitmap, which the holder and every cell showing it share.
// At 96, 192, 288 and 384 dpi they are the artwork of that scale as drawn; other densities get
// the next larger set resampled smoothly once to 50 * dpi / 96 pixels (Resample.h).
//
// The pictures a click shows at once (the title, the question mark, OK, the skull) are also
// compiled in as palette bitmaps at 1x and 2x, which GDI turns at once, so neither the start
// nor a click loads an image decoder below 192 dpi. The rest, and every picture of the 3x and
// 4x sets, are decoded with WIC from PNG.
//
// A picture is made when first asked for, together with the rest of its tiled picture.
// DecodeAhead decodes on a worker thread what needs the decoder, ahead of its use.
//
// Nothing here fails the game: a picture GDI cannot make from its palette bitmap is decoded
// from its PNG, and one that cannot be decoded either is no bitmap, an empty cell, until a
// later use makes it.
class PictureSet {
public:
    // What the pictures are made with. A test puts failing ones in their place.
    struct Makers {
        // A top-down 32-bit DIB section of edge x edge pixels, or null: all that GDI makes.
        std::function<HBITMAP(int edge, void** pixels)> bitmap;
        // The WIC imaging factory, on a thread with COM.
        std::function<HRESULT(IWICImagingFactory** factory)> decoder;
        // A palette bitmap's rows copied into such a DIB section, as SetDIBits does: the number
        // of rows copied.
        std::function<int(HBITMAP bitmap, int rows, const void* bits, const BITMAPINFO* info)> rows;

        static Makers System();
    };

    explicit PictureSet(int dpi, Makers makers = Makers::System());
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // Decodes it now if it is the first use; null if it cannot be made.
    HBITMAP bitmap(Picture picture) const;
    // Whether it has been decoded yet; waits for DecodeAhead's thread.
    bool decoded(Picture picture) const;
    int dpi() const { return dpi_; }
    // Width and height of every picture, in pixels.
    int edge() const { return edge_; }
    // For the set of another density that takes this one's place.
    const Makers& makers() const { return makers_; }

    // Makes those of `pictures` that GDI can at once, and starts decoding the rest on a
    // short-lived thread with a COM apartment of its own; the next bitmap() call waits for it.
    // A picture it failed on is decoded again when needed.
    void DecodeAhead(std::span<const Picture> pictures);

    static int EdgeAt(int dpi) { return DevicePictureEdgeAtDpi(dpi); }
    // "IMAGE13" or "IMAGE13_2X": the picture's resource in the program.
    static std::wstring ResourceName(Picture picture, int scale);
    // What is decoded together with `picture`: all nine tiles of the title or of the game-over
    // picture, otherwise the picture alone.
    static std::span<const Picture> DecodedWith(Picture picture);

private:
    int scale() const { return ArtworkScaleAtDpi(dpi_); }
    // Makes it from its palette bitmap if the program has one at this size; whether it is there.
    bool TryPlain(Picture picture) const;
    // Decodes those of `pictures` not yet there; a failure leaves them out, to be tried again
    // when they are next asked for.
    void Decode(std::span<const Picture> pictures, bool onWorker) const;
    static DWORD WINAPI DecodeAheadThread(void* self);
    void Join() const;
    void DeleteAll();

    int dpi_;
    int edge_;
    Makers makers_;
    mutable std::array<HBITMAP, kPictureCount> bitmaps_{};
    // While it runs, the worker alone writes bitmaps_, and only the entries of ahead_.
    mutable HANDLE worker_ = nullptr;
    std::vector<Picture> ahead_;
};

}  // namespace quorvane
