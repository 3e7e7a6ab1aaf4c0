#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Resample.h"

namespace quorvane {
namespace {

// A grey image of 4-byte pixels, all channels alike, from one value a pixel.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> pixels;
    for (int v : values)
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<std::uint8_t>(v));
    return pixels;
}

std::vector<int> FirstChannel(const std::vector<std::uint8_t>& pixels) {
    std::vector<int> values;
    for (std::size_t i = 0; i < pixels.size(); i += 4) values.push_back(pixels[i]);
    return values;
}

TEST(ResampleTest, SameSizeIsAnExactCopyWhateverTheStride) {
    // Two rows of three pixels, with a pixel of padding after each row.
    std::vector<std::uint8_t> padded = Grey({1, 2, 3, 99, 4, 5, 6, 99});
    padded[1] = 7;  // channels are kept apart
    const auto out = ResampleSmooth(padded.data(), 3, 2, 16, 3, 2);
    EXPECT_EQ(FirstChannel(out), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(out[1], 7);
}

// Shrinking averages what lies under each device pixel, where dropping pixels would keep only
// black or only white; enlarging blends, where repeating would give a hard step.
TEST(ResampleTest, NeitherDropsNorRepeatsPixels) {
    const struct {
        const char* what;
        std::vector<int> row;
        int to;
    } cases[] = {
        {"a one-pixel stripe halved", {0, 255, 0, 255, 0, 255, 0, 255}, 4},
        {"a one-pixel stripe to three quarters", {0, 255, 0, 255, 0, 255, 0, 255}, 6},
        {"a step doubled", {0, 0, 255, 255}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int from = static_cast<int>(c.row.size());
        const auto in = Grey(c.row);
        const auto out = FirstChannel(ResampleSmooth(in.data(), from, 1, from * 4, c.to, 1));
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.to));
        int between = 0;
        for (int v : out) between += v > 20 && v < 235;
        EXPECT_GE(between, c.to / 4);
    }
    // The halved stripe is an even grey inside (at the ends the filter has one side only), the
    // step's ends keep their colours.
    const auto stripe = Grey({0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    const auto halved = FirstChannel(ResampleSmooth(stripe.data(), 12, 1, 48, 6, 1));
    for (std::size_t i = 1; i + 1 < halved.size(); ++i) EXPECT_NEAR(halved[i], 128, 1) << i;
    const auto step = Grey({0, 0, 255, 255});
    const auto doubled = FirstChannel(ResampleSmooth(step.data(), 4, 1, 16, 8, 1));
    EXPECT_EQ(doubled.front(), 0);
    EXPECT_EQ(doubled.back(), 255);
}

TEST(ResampleTest, APlainImageStaysPlainAtEverySize) {
    const std::vector<std::uint8_t> in = Grey(std::vector<int>(100 * 100, 171));
    for (int to : {38, 63, 75, 88, 125, 175, 250}) {
        SCOPED_TRACE(to);
        for (int v : FirstChannel(ResampleSmooth(in.data(), 100, 100, 400, to, to)))
            ASSERT_EQ(v, 171);
    }
}

}  // namespace
}  // namespace quorvane
