#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane {

// Resamples an image of 4-byte pixels (any channel order; each channel on its own) to another
// size with a triangle filter widened to the scale, so that shrinking averages every source
// pixel under a device pixel instead of dropping some, and enlarging blends neighbours instead of
// repeating them. The result is packed, toWidth * 4 bytes to a row. Equal sizes copy exactly.
std::vector<std::uint8_t> ResampleSmooth(const std::uint8_t* pixels, int width, int height,
                                         std::ptrdiff_t stride, int toWidth, int toHeight);

}  // namespace quorvane
