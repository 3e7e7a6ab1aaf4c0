// Where a window opened from another goes on one small shared area, as the page places About.
#include <gtest/gtest.h>

#include "PlaceBeside.h"

namespace quorvane {
namespace {

struct BesideCase {
    const char* name;
    PixelBox frame, other, area;
    int left, top;  // where the frame goes; its size never changes
};

std::ostream& operator<<(std::ostream& out, const BesideCase& c) { return out << c.name; }

class PlaceBesideTest : public testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBesideTest, KeepsTheOtherWindowInSightWhereItCan) {
    const BesideCase& c = GetParam();
    const PixelBox placed = PlacedBeside(c.frame, c.other, c.area);
    EXPECT_EQ(placed.left, c.left);
    EXPECT_EQ(placed.top, c.top);
    EXPECT_EQ(placed.width, c.frame.width);
    EXPECT_EQ(placed.height, c.frame.height);
}

// The board and its menu bar at the page's top-left, About as the design puts it.
constexpr PixelBox kBoard{0, 0, 145, 172};

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceBesideTest,
    testing::Values(
        // A desktop-sized viewport: the designed place clears the board and is kept as it is.
        BesideCase{"designed place clear of the board",
                   {159, 0, 362, 228},
                   kBoard,
                   {0, 0, 640, 480},
                   159,
                   0},
        // Kept on the area first, as the desktop keeps it; still clear, so no more.
        BesideCase{"pulled onto the area, still clear",
                   {159, -20, 362, 228},
                   kBoard,
                   {0, 0, 560, 480},
                   159,
                   0},
        // A phone: kept on the area it would lie over the board, so it goes below it.
        BesideCase{"phone: below the board", {159, 0, 362, 228}, kBoard, {0, 0, 360, 640}, 0, 172},
        // Wider than the area: below, with its title bar's start on the area.
        BesideCase{"wider than the area: below, at the left",
                   {159, 0, 542, 340},
                   kBoard,
                   {0, 0, 360, 640},
                   0,
                   172},
        // No room below, but room to the right.
        BesideCase{
            "short area: to the right", {100, 0, 300, 228}, kBoard, {0, 0, 460, 300}, 145, 0},
        // Neither fits: as low as the area lets it, over the board's foot, its top in sight.
        BesideCase{
            "no room: as low as it goes", {159, 0, 362, 600}, kBoard, {0, 0, 360, 640}, 0, 40},
        // Taller than the area: its title bar at the area's top.
        BesideCase{
            "taller than the area: at the top", {159, 0, 362, 700}, kBoard, {0, 0, 360, 640}, 0, 0},
        // Frames that only touch the board do not cover it.
        BesideCase{
            "touching is not covering", {145, 0, 200, 100}, kBoard, {0, 0, 400, 400}, 145, 0}));

}  // namespace
}  // namespace quorvane
