// Where a second copy of the game puts its window, beside the first's, on both desktops.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SecondCopy.h"

namespace quorvane {
namespace {

struct CopyCase {
    const char* name;
    PixelBox frame, other;
    int left, top;  // where the frame goes; its size never changes
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

class SecondCopyTest : public testing::TestWithParam<CopyCase> {};

constexpr PixelBox kArea{0, 0, 1024, 738};
constexpr int kStep = 23;  // a title bar

TEST_P(SecondCopyTest, MovesOffTheOtherCopyAndStaysOnTheArea) {
    const CopyCase& c = GetParam();
    const PixelBox placed = OffsetFromOtherCopy(c.frame, c.other, kStep, kArea);
    EXPECT_EQ(placed.left, c.left);
    EXPECT_EQ(placed.top, c.top);
    EXPECT_EQ(placed.width, c.frame.width);
    EXPECT_EQ(placed.height, c.frame.height);
    // Wherever it goes, it lies on the area, and not within a title bar of the other.
    EXPECT_EQ(KeptOnWorkArea(placed, kArea), placed);
    if (!(placed == c.frame)) {
        EXPECT_TRUE(std::abs(placed.left - c.other.left) >= kStep ||
                    std::abs(placed.top - c.other.top) >= kStep);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SecondCopyTest,
    testing::Values(
        CopyCase{"OnTopOfTheOther", {300, 200, 160, 200}, {300, 200, 160, 200}, 323, 223},
        // Both started from the stored place, one of them moved a little by its window manager.
        CopyCase{"JustBesideTheOther", {302, 199, 160, 200}, {300, 200, 160, 200}, 323, 223},
        CopyCase{"ATitleBarAwayAlready", {323, 200, 160, 200}, {300, 200, 160, 200}, 323, 200},
        CopyCase{"Elsewhere", {10, 10, 160, 200}, {300, 200, 160, 200}, 10, 10},
        // At the area's far corner, down and right would be held back onto the other.
        CopyCase{"AtTheFarCorner", {864, 538, 160, 200}, {864, 538, 160, 200}, 841, 515},
        // Against the right edge only: down, and left as far as the edge makes it.
        CopyCase{"AtTheRightEdge", {864, 100, 160, 200}, {864, 100, 160, 200}, 864, 123},
        // Larger than the area: it keeps the title bar on it, at the area's start.
        CopyCase{"LargerThanTheArea", {0, 0, 1100, 800}, {0, 0, 1100, 800}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
