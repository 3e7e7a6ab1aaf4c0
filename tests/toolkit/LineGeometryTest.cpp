// Where a line's window goes and where its pen runs, as every front end places it.
#include <gtest/gtest.h>

#include "LineGeometry.h"

namespace quorvane {

void PrintTo(const LineGeometry& g, std::ostream* out) {
    *out << "box (" << g.box.left << ", " << g.box.top << ") " << g.box.width << " x "
         << g.box.height << ", from (" << g.from.x << ", " << g.from.y << ") to (" << g.to.x << ", "
         << g.to.y << "), " << g.width << " px";
}

namespace {

struct BetweenCase {
    const char* name;
    PixelPoint a, b;
    int width;
    LineGeometry want;
};

std::ostream& operator<<(std::ostream& out, const BetweenCase& c) { return out << c.name; }

class LineBetweenTest : public testing::TestWithParam<BetweenCase> {};

// The window reaches from the nearer ends to the farther ones plus the pen's width, no more,
// whichever end comes first; the ends are given from its top-left.
TEST_P(LineBetweenTest, CoversTheWidthFromEachEnd) {
    EXPECT_EQ(LineBetween(GetParam().a, GetParam().b, GetParam().width), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineBetweenTest,
    testing::Values(
        BetweenCase{"About", {8, 168}, {378, 168}, 2, {{8, 168, 372, 2}, {0, 0}, {370, 0}, 2}},
        BetweenCase{"RightToLeft", {250, 5}, {0, 5}, 3, {{0, 5, 253, 3}, {250, 0}, {0, 0}, 3}},
        BetweenCase{"Upwards", {30, 80}, {30, 0}, 1, {{30, 0, 1, 81}, {0, 80}, {0, 0}, 1}},
        BetweenCase{
            "LeftOfTheParent", {-50, 10}, {500, 10}, 2, {{-50, 10, 552, 2}, {0, 0}, {550, 0}, 2}},
        BetweenCase{"Slanting", {40, 10}, {10, 30}, 2, {{10, 10, 32, 22}, {30, 0}, {0, 20}, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AtCase {
    const char* name;
    TwipLine ends;
    int width, dpi;
    LineGeometry want;
};

std::ostream& operator<<(std::ostream& out, const AtCase& c) { return out << c.name; }

class LineAtTest : public testing::TestWithParam<AtCase> {};

// Ends and width grow with the density, each rounded to the nearest pixel.
TEST_P(LineAtTest, TakesTheDensitysPixels) {
    EXPECT_EQ(LineAt(GetParam().ends, GetParam().width, GetParam().dpi), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, LineAtTest,
    testing::Values(
        AtCase{"At96", {120, 2520, 5670, 2520}, 2, 96, {{8, 168, 372, 2}, {0, 0}, {370, 0}, 2}},
        // 2 px at 120 dpi is 2.5: rounded up.
        AtCase{"At120", {120, 2520, 5670, 2520}, 2, 120, {{10, 210, 466, 3}, {0, 0}, {463, 0}, 3}},
        AtCase{"At144", {120, 2520, 5670, 2520}, 2, 144, {{12, 252, 558, 3}, {0, 0}, {555, 0}, 3}},
        AtCase{"OnePixelAt144", {0, 0, 0, 1500}, 1, 144, {{0, 0, 2, 152}, {0, 0}, {0, 150}, 2}},
        AtCase{"At192", {120, 2520, 5670, 2520}, 2, 192, {{16, 336, 744, 4}, {0, 0}, {740, 0}, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
