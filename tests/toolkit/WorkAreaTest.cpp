// Keeping a window's frame on a screen's work area, as both toolkits place their windows.
#include <gtest/gtest.h>

#include "WorkArea.h"

namespace quorvane {
namespace {

struct KeptCase {
    const char* name;
    PixelBox frame, area;
    int left, top;  // where the frame goes; its size never changes
};

std::ostream& operator<<(std::ostream& out, const KeptCase& c) { return out << c.name; }

class WorkAreaTest : public testing::TestWithParam<KeptCase> {};

TEST_P(WorkAreaTest, MovesTheFrameJustOntoTheArea) {
    const KeptCase& c = GetParam();
    const PixelBox kept = KeptOnWorkArea(c.frame, c.area);
    EXPECT_EQ(kept.left, c.left);
    EXPECT_EQ(kept.top, c.top);
    EXPECT_EQ(kept.width, c.frame.width);
    EXPECT_EQ(kept.height, c.frame.height);
}

constexpr PixelBox kScreen{0, 0, 1024, 738};  // 1024 x 768 with a taskbar at the bottom

INSTANTIATE_TEST_SUITE_P(
    Places, WorkAreaTest,
    testing::Values(
        // A stored place that fits stays, also touching the area's edges.
        KeptCase{"Fits", {300, 200, 160, 220}, kScreen, 300, 200},
        KeptCase{"FitsExactlyInTheCorner", {864, 518, 160, 220}, kScreen, 864, 518},
        // Partly off: moved just enough.
        KeptCase{"OffTheRight", {950, 200, 160, 220}, kScreen, 864, 200},
        KeptCase{"OffTheBottom", {300, 700, 160, 220}, kScreen, 300, 518},
        KeptCase{"OffTheLeftAndTop", {-40, -10, 160, 220}, kScreen, 0, 0},
        // Larger than the area: it starts where the area does, title bar on the screen.
        KeptCase{"TallerThanTheArea", {300, 100, 160, 900}, kScreen, 300, 0},
        KeptCase{"LargerThanTheArea", {500, 400, 1200, 900}, kScreen, 0, 0},
        // An area that does not start at the origin: a taskbar at the top, a second screen to
        // the left of the first.
        KeptCase{"TaskbarOnTop", {300, 10, 160, 220}, {0, 30, 1024, 738}, 300, 30},
        KeptCase{"SecondScreen", {-100, 600, 160, 220}, {-1280, 0, 1280, 1024}, -160, 600},
        KeptCase{"LargerThanTheSecondScreen",
                 {-100, 600, 1400, 1100},
                 {-1280, 0, 1280, 1024},
                 -1280,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
