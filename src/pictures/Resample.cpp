#include "Resample.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// For each output position along one axis: the first source index and the normalised weights.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] of them for output i, back to back
    std::vector<std::size_t> offset;
};

Taps MakeTaps(int from, int to) {
    Taps taps;
    const double scale = static_cast<double>(from) / to;
    const double width = std::max(scale, 1.0);  // the filter's half-width in source pixels
    for (int i = 0; i < to; ++i) {
        const double center = (i + 0.5) * scale;
        const int lo = std::max(0, static_cast<int>(std::floor(center - width)));
        const int hi = std::min(from, static_cast<int>(std::ceil(center + width)));
        taps.first.push_back(lo);
        taps.count.push_back(hi - lo);
        taps.offset.push_back(taps.weights.size());
        double sum = 0;
        const std::size_t start = taps.weights.size();
        for (int j = lo; j < hi; ++j) {
            const double w = std::max(0.0, 1.0 - std::abs((j + 0.5 - center) / width));
            taps.weights.push_back(static_cast<float>(w));
            sum += w;
        }
        for (std::size_t k = start; k < taps.weights.size(); ++k)
            taps.weights[k] = static_cast<float>(taps.weights[k] / sum);
    }
    return taps;
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

std::vector<std::uint8_t> ResampleSmooth(const std::uint8_t* pixels, int width, int height,
                                         std::ptrdiff_t stride, int toWidth, int toHeight) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * toHeight * 4);
    if (width == toWidth && height == toHeight) {
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + y * stride, width * 4, out.data() + y * toWidth * 4);
        return out;
    }
    // Across first, into floats, then down: one rounding only.
    const Taps across = MakeTaps(width, toWidth);
    const Taps down = MakeTaps(height, toHeight);
    std::vector<float> rows(static_cast<std::size_t>(toWidth) * height * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + y * stride;
        for (int x = 0; x < toWidth; ++x) {
            float sum[4] = {};
            for (int k = 0; k < across.count[x]; ++k) {
                const float w = across.weights[across.offset[x] + k];
                const std::uint8_t* p = row + (across.first[x] + k) * 4;
                for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
            }
            std::copy_n(sum, 4, rows.data() + (static_cast<std::size_t>(y) * toWidth + x) * 4);
        }
    }
    for (int y = 0; y < toHeight; ++y) {
        for (int x = 0; x < toWidth; ++x) {
            float sum[4] = {};
            for (int k = 0; k < down.count[y]; ++k) {
                const float w = down.weights[down.offset[y] + k];
                const float* p =
                    rows.data() + (static_cast<std::size_t>(down.first[y] + k) * toWidth + x) * 4;
                for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
            }
            std::uint8_t* q = out.data() + (static_cast<std::size_t>(y) * toWidth + x) * 4;
            for (int c = 0; c < 4; ++c) q[c] = ToByte(sum[c]);
        }
    }
    return out;
}

}  // namespace quorvane
