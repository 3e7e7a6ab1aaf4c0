#pragma once

namespace quorvane {

// Layouts are stored in twips; the program assumes 96 dpi, 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}

}  // namespace quorvane
