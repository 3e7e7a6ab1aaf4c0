/*
 * Checks the factor a font gives a layout and the twip rectangles placed by such a factor. For
 * works the factor out from point size and dpi, while Place takes it as a plain number, so the two
 * are tested apart.
 */
#include "FontScale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using quorvane::FontScale;
using quorvane::TwipRect;

namespace {

struct FontCase {
    const char* name;
    double points;
    double dpi;
    double scale;
};

// ctest's name for a case ends in this, instead of the bytes of the case.
std::ostream& operator<<(std::ostream& out, const FontCase& c) { return out << c.name; }

class FontScaleTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontScaleTest, GrowsWithTheFontAndNeverShrinks) {
    const FontCase& c = GetParam();
    EXPECT_DOUBLE_EQ(FontScale::For(c.points, c.dpi), c.scale);
}

// Each expected factor is points times dpi over 9 times 96, but at least 1: 6 points at 120 dpi
// give 720 / 864, which is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontScaleTest,
    testing::Values(FontCase{"design", 9, 96, 1.0}, FontCase{"smaller", 7, 96, 1.0},
                    FontCase{"tiny_at_high_dpi", 6, 120, 1.0}, FontCase{"twice", 18, 96, 2.0},
                    FontCase{"sixteen", 16, 96, 16.0 / 9.0},
                    FontCase{"design_at_144_dpi", 9, 144, 1.5}),
    [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST(FontScalePlace, ScalesEveryEdgeAndRoundsToTheNearestTwip) {
    const TwipRect scaled = FontScale::Place({960, 360, 3855, 255}, 16.0 / 9.0);
    EXPECT_EQ(scaled.left, 1707);   // 1706.67
    EXPECT_EQ(scaled.top, 640);     // exact
    EXPECT_EQ(scaled.width, 6853);  // 6853.33
    EXPECT_EQ(scaled.height, 453);  // 453.33
    // A factor of 1 leaves the twips as they are.
    const TwipRect same = FontScale::Place({120, 2520, 5549, 0}, 1.0);
    EXPECT_EQ(same.left, 120);
    EXPECT_EQ(same.width, 5549);
}

}  // namespace
