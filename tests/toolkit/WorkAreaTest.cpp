// Keeping a window's frame on a screen's work area, as every front end places its windows.
#include <gtest/gtest.h>

#include <cmath>

#include "WorkArea.h"

namespace quorvane {

std::ostream& operator<<(std::ostream& out, const LogicalPoint& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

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

// --- At a scale, with the window manager's frame ------------------------------------------

struct ScaledCase {
    const char* name;
    double scale;
    LogicalPoint stored;
    int width, height;  // the client area, in device pixels
    FrameMargins frame;
    PixelBox area;  // in device pixels
    LogicalPoint kept;
};

std::ostream& operator<<(std::ostream& out, const ScaledCase& c) { return out << c.name; }

class ScaledWorkAreaTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledWorkAreaTest, PutsTheFrameInsideTheArea) {
    const ScaledCase& c = GetParam();
    EXPECT_EQ(KeptOnWorkArea(c.stored, c.width, c.height, c.frame, c.area, c.scale), c.kept);
}

constexpr FrameMargins kOpenbox{1, 20, 1, 1};
constexpr PixelBox kPanel{0, 0, 1280, 994};  // 1280 x 1024 with a 30-pixel panel at the bottom

INSTANTIATE_TEST_SUITE_P(
    Places, ScaledWorkAreaTest,
    testing::Values(
        ScaledCase{"FitsAtOne", 1, {296, 272}, 145, 172, kOpenbox, kPanel, {296, 272}},
        ScaledCase{"FitsAtAFraction", 1.5, {296, 272}, 218, 258, kOpenbox, kPanel, {296, 272}},
        // Form1 at 3 on 1280 x 1024: 435 device pixels wide, it would end at 1324 and 1013
        // with its frame; it ends at 1279 and 994 (the right pixel 844 lies between two
        // logical ones).
        ScaledCase{"FrameAtThree", 3, {296, 272}, 435, 516, kOpenbox, kPanel, {281, 159}},
        // Without a frame the same window fits up to 845: 843 is the last it can start on.
        ScaledCase{"NoFrameAtThree", 3, {296, 272}, 435, 516, {}, {0, 0, 1280, 1024}, {281, 169}},
        // About at 2.5: 900 wide, its client may start at 379 at the latest, and 380 is the
        // logical 152: 151 lands on 378.
        ScaledCase{"AboutAtTwoAndAHalf", 2.5, {456, 276}, 900, 505, kOpenbox, kPanel, {151, 195}},
        // Off the near edges: onto them, rounding inwards.
        ScaledCase{"OffTheTopLeft", 2.5, {-5, -5}, 100, 100, kOpenbox, {1, 1, 1000, 700}, {1, 9}},
        // Larger than the area: it starts inside the area's start, title bar on it.
        ScaledCase{"LargerThanTheArea", 3, {100, 100}, 1500, 1200, kOpenbox, kPanel, {1, 7}},
        // A range no logical pixel lands in: the near edge wins.
        ScaledCase{
            "NoLogicalPixelBetween", 3, {100, 0}, 435, 100, kOpenbox, {0, 0, 437, 994}, {1, 7}},
        ScaledCase{"SecondScreenOnTheLeft",
                   2,
                   {-100, 0},
                   300,
                   300,
                   {},
                   {-1280, 0, 1280, 1024},
                   {-150, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a logical pixel lands, as Qt's qRound puts it: halves away from zero, which matters
// left of or above the first screen.
TEST(ScaledWorkArea, DevicePixelRoundsHalvesAwayFromZero) {
    struct Case {
        int logical;
        double scale;
        int device;
    };
    for (const Case& c :
         {Case{5, 2.5, 13}, Case{-5, 2.5, -13}, Case{-3, 1.5, -5}, Case{-1, 1.5, -2},
          Case{-7, 1.25, -9}, Case{-4, 1.25, -5}, Case{-150, 2, -300}, Case{0, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.logical << " at " << c.scale);
        EXPECT_EQ(detail::DevicePixel(c.logical, c.scale), c.device);
    }
}

// The invariant below at scales where a second screen on the left gives negative halves.
TEST(ScaledWorkArea, AScreenOnTheLeftAtAFractionKeepsTheFrameInside) {
    // 2.5: the stored -5 lands on -13, not -12; from there the frame's left (-14) is still
    // inside an area starting at -14, so the place is kept.
    EXPECT_EQ(KeptOnWorkArea({-5, 0}, 100, 100, kOpenbox, {-14, -100, 1000, 700}, 2.5),
              (LogicalPoint{-5, 0}));
    // At -13 the same frame is one pixel off: the client moves to -4, which lands on -10.
    EXPECT_EQ(KeptOnWorkArea({-5, 0}, 100, 100, kOpenbox, {-13, -100, 1000, 700}, 2.5),
              (LogicalPoint{-4, 0}));
}

// Every place at a spread of scales: the frame lands inside the area whenever the area has room
// for it, and a place whose frame fits is not moved.
TEST(ScaledWorkArea, EveryPlaceEndsWithTheFrameInside) {
    const auto device = [](int logical, double scale) {
        const double exact = logical * scale;  // halves away from zero, as Qt rounds
        return static_cast<int>(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
    };
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
        for (const PixelBox& area : {PixelBox{0, 0, 1280, 994}, PixelBox{3, 31, 1277, 989},
                                     PixelBox{-1283, -37, 1280, 994}}) {
            for (int start = -200; start <= 800; start += 7) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", area at " << area.left
                                                << ", start " << start);
                const int width = device(145, scale), height = device(172, scale);
                const LogicalPoint kept =
                    KeptOnWorkArea({start, start}, width, height, kOpenbox, area, scale);
                const int left = device(kept.x, scale) - kOpenbox.left;
                const int top = device(kept.y, scale) - kOpenbox.top;
                EXPECT_GE(left, area.left);
                EXPECT_LE(left + kOpenbox.left + width + kOpenbox.right, area.right());
                EXPECT_GE(top, area.top);
                EXPECT_LE(top + kOpenbox.top + height + kOpenbox.bottom, area.bottom());
                const int storedLeft = device(start, scale) - kOpenbox.left;
                const int storedTop = device(start, scale) - kOpenbox.top;
                if (storedLeft >= area.left &&
                    storedLeft + kOpenbox.left + width + kOpenbox.right <= area.right()) {
                    EXPECT_EQ(kept.x, start);
                }
                if (storedTop >= area.top &&
                    storedTop + kOpenbox.top + height + kOpenbox.bottom <= area.bottom()) {
                    EXPECT_EQ(kept.y, start);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorvane
