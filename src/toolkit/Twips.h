#pragma once

namespace quorvane {

// Layouts are stored in twips; the program assumes 96 dpi, 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}

// The same on a screen of `dpi` pixels per inch (a twip is 1/1440 inch); at 96 dpi it agrees
// with TwipsToPixels(twips).
constexpr int kTwipsPerInch = 1440;
constexpr int TwipsToPixels(int twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    const long long half = scaled >= 0 ? kTwipsPerInch / 2 : -kTwipsPerInch / 2;
    return static_cast<int>((scaled + half) / kTwipsPerInch);
}

// A control's place as stored: left, top, width and height in twips.
struct TwipRect {
    int left, top, width, height;
};

// A line's two end points in twips.
struct TwipLine {
    int x1, y1, x2, y2;
};

// A place in pixels: left, top, width, height.
struct PixelBox {
    int left, top, width, height;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    bool operator==(const PixelBox&) const = default;
};

// A stored place in pixels at `dpi`: each of its four numbers rounded on its own, so that a
// control keeps its designed size wherever it stands.
constexpr PixelBox TwipsToPixels(const TwipRect& place, int dpi = 96) {
    return {TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
            TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi)};
}

}  // namespace quorvane
