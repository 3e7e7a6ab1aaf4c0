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

// A place rounds each number on its own: the width does not follow from the rounded edges.
TEST(TwipsTest, APlaceRoundsEachNumberOnItsOwn) {
    // At 144 dpi a place 1005 twips from the edge and 1005 wide runs from 100.5 to 201 pixels:
    // from the rounded edges, 101 and 201, the width would be 100; on its own it is 101.
    EXPECT_EQ(TwipsToPixels(TwipRect{1005, -1005, 1005, 2175}, 144),
              (PixelBox{101, -101, 101, 218}));
    EXPECT_EQ(TwipsToPixels(TwipRect{1005, 8, 2175, 7}), (PixelBox{67, 1, 145, 0}));
}

}  // namespace
}  // namespace quorvane
