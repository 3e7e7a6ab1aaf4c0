#pragma once

namespace quorvane {

// Layouts are stored in twips; the program assumes 96 dpi, 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}

// A control's place as stored: left, top, width and height in twips.
struct TwipRect {
    int left, top, width, height;
};

// A line's two end points in twips.
struct TwipLine {
    int x1, y1, x2, y2;
};

}  // namespace quorvane
