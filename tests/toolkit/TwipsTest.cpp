// Twips to pixels, at the design's 96 dpi and at any other density.
#include <gtest/gtest.h>

#include "Twips.h"

namespace quorvane {
namespace {

struct TwipsCase {
    int twips, dpi, pixels;
};

std::ostream& operator<<(std::ostream& out, const TwipsCase& c) {
    return out << c.twips << " twips at " << c.dpi << " dpi";
}

class TwipsAtDpiTest : public testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsAtDpiTest, RoundsToTheNearestPixel) {
    EXPECT_EQ(TwipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwipsAtDpiTest,
                         testing::Values(
                             // Form1's client at 96, 144 and 192 dpi; halves round away from 0.
                             TwipsCase{2175, 96, 145}, TwipsCase{2175, 144, 218},
                             TwipsCase{2235, 144, 224}, TwipsCase{2235, 192, 298},
                             // The cell pitch and a picture.
                             TwipsCase{720, 144, 72}, TwipsCase{750, 120, 63},
                             TwipsCase{750, 192, 100},
                             // Line1's far end, and negative places left of a window.
                             TwipsCase{5669, 96, 378}, TwipsCase{-7, 96, 0}, TwipsCase{-8, 96, -1},
                             TwipsCase{-2175, 144, -218},
                             // Large places do not overflow on the way.
                             TwipsCase{30000000, 480, 10000000}));

TEST(TwipsTest, At96DpiBothConversionsAgree) {
    for (int twips = -3000; twips <= 3000; ++twips)
        ASSERT_EQ(TwipsToPixels(twips, 96), TwipsToPixels(twips)) << twips;
}

}  // namespace
}  // namespace quorvane
