#include "frmAboutLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace quorvane {
namespace {

using D = frmAboutDefinition;

// Every caption measures `small` unless it is given its own extent.
frmAboutLayout::Measure Captions(std::map<std::string, TextExtent> own,
                                 TextExtent small = {10, 10}) {
    return [own, small](const char* caption) {
        const auto found = own.find(caption);
        return found == own.end() ? small : found->second;
    };
}

PixelBox Designed(TwipRect r, int dpi, double scale = 1.0) {
    const TwipRect s = FontScale::Place(r, scale);
    return {TwipsToPixels(s.left, dpi), TwipsToPixels(s.top, dpi), TwipsToPixels(s.width, dpi),
            TwipsToPixels(s.height, dpi)};
}

void ExpectDesigned(const frmAboutLayout& layout, int dpi, double scale) {
    for (std::size_t i = 0; i < D::kLabels.size(); ++i)
        EXPECT_EQ(layout.labels[i], Designed(D::kLabels[i].place, dpi, scale)) << i;
    EXPECT_EQ(layout.cmdOK, Designed(D::kcmdOK.place, dpi, scale));
    EXPECT_EQ(layout.Command1, Designed(D::kCommand1.place, dpi, scale));
    const PixelBox client = Designed(D::kClient, dpi, scale);
    EXPECT_EQ(layout.client.width, client.width);
    EXPECT_EQ(layout.client.height, client.height);
}

struct DesignCase {
    const char* name;
    int dpi;
    double scale;
};

std::ostream& operator<<(std::ostream& out, const DesignCase& c) { return out << c.name; }

class frmAboutLayoutDesignTest : public testing::TestWithParam<DesignCase> {};

TEST_P(frmAboutLayoutDesignTest, CaptionsThatFitKeepTheScaledDesignAndTheStoredPosition) {
    const DesignCase& c = GetParam();
    const frmAboutLayout layout = frmAboutLayout::For(c.dpi, c.scale, Captions({}), {4, 4});
    ExpectDesigned(layout, c.dpi, c.scale);
    // The window stays where it was stored; only its size follows the font.
    EXPECT_EQ(layout.client.left, TwipsToPixels(D::kClient.left, c.dpi));
    EXPECT_EQ(layout.client.top, TwipsToPixels(D::kClient.top, c.dpi));
}

INSTANTIATE_TEST_SUITE_P(Densities, frmAboutLayoutDesignTest,
                         testing::Values(DesignCase{"At96", 96, 1.0}, DesignCase{"At144", 144, 1.0},
                                         DesignCase{"Points16At96", 96, 16.0 / 9.0},
                                         DesignCase{"Points12At192", 192, 12.0 / 9.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(frmAboutLayoutTest, AWideAddressGrowsItsLabelAndTheWindowKeepsTheNarrowestGap) {
    // The address as a CJK face without Latin glyphs draws it at 9 pt.
    const frmAboutLayout layout =
        frmAboutLayout::For(96, 1.0, Captions({{D::kHomePage, {363, 14}}}), {4, 4});
    const PixelBox label5 = Designed(D::kLabels[4].place, 96);
    EXPECT_EQ(layout.labels[4], (PixelBox{label5.left, label5.top, 363, label5.height}));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(layout.labels[i], Designed(D::kLabels[i].place, 96)) << i;
    EXPECT_EQ(layout.cmdOK, Designed(D::kcmdOK.place, 96));
    // Designed: 360 px wide, Label5 ending 7 px before the edge, nearer than any other.
    EXPECT_EQ(layout.client.width, 64 + 363 + 7);
    EXPECT_EQ(layout.client.height, Designed(D::kClient, 96).height);
    EXPECT_EQ(layout.client.left, TwipsToPixels(D::kClient.left, 96));
}

TEST(frmAboutLayoutTest, AButtonHoldsItsCaptionInsideItsEdge) {
    const PixelBox designed = Designed(D::kcmdOK.place, 96);  // 92 x 23
    // Exactly filling the button inside its edge leaves it as designed.
    const frmAboutLayout exact = frmAboutLayout::For(
        96, 1.0, Captions({{D::kcmdOK.caption, {designed.width - 4, designed.height - 6}}}),
        {4, 6});
    EXPECT_EQ(exact.cmdOK, designed);
    EXPECT_EQ(exact.client.width, Designed(D::kClient, 96).width);

    const frmAboutLayout wider = frmAboutLayout::For(
        96, 1.0, Captions({{D::kcmdOK.caption, {designed.width - 3, designed.height - 5}}}),
        {4, 6});
    EXPECT_EQ(wider.cmdOK,
              (PixelBox{designed.left, designed.top, designed.width + 1, designed.height + 1}));
    EXPECT_EQ(wider.Command1, Designed(D::kCommand1.place, 96));
}

TEST(frmAboutLayoutTest, ATallCaptionGrowsTheWindowDownByTheNarrowestGap) {
    const frmAboutLayout layout =
        frmAboutLayout::For(96, 1.0, Captions({{D::kcmdOK.caption, {40, 30}}}), {4, 4});
    // cmdOK is designed 176 px down, 23 px tall, 3 px above the bottom edge.
    EXPECT_EQ(layout.cmdOK.height, 34);
    EXPECT_EQ(layout.client.height, 176 + 34 + 3);
    EXPECT_EQ(layout.client.width, Designed(D::kClient, 96).width);
    EXPECT_EQ(layout.client.top, TwipsToPixels(D::kClient.top, 96));
}

TEST(frmAboutLayoutTest, AControlGrownWithinTheRoomAroundItLeavesTheWindowAsDesigned) {
    // Noto Sans CJK at 192 dpi: a line 35 px high in labels of 34 px, far above the bottom.
    const frmAboutLayout layout = frmAboutLayout::For(192, 1.0, Captions({}, {100, 35}), {4, 4});
    for (const PixelBox& label : layout.labels) EXPECT_EQ(label.height, 35);
    EXPECT_EQ(layout.client.width, Designed(D::kClient, 192).width);
    EXPECT_EQ(layout.client.height, Designed(D::kClient, 192).height);
}

TEST(frmAboutLayoutTest, TheWidestNeedSetsTheClientArea) {
    // Label5 would need 64 + 300 + 7 = 371 px, Command1 248 + 130 + 7 = 385 px.
    const frmAboutLayout layout = frmAboutLayout::For(
        96, 1.0, Captions({{D::kHomePage, {300, 14}}, {D::kCommand1.caption, {126, 14}}}), {4, 4});
    EXPECT_EQ(layout.labels[4].width, 300);
    EXPECT_EQ(layout.Command1.width, 130);
    EXPECT_EQ(layout.client.width, 385);
}

TEST(frmAboutLayoutTest, AGrownFontStartsFromTheScaledPlaces) {
    // At 16 pt the scaled Label5 is 514 px wide: an address of 400 px fits it as it is, one of
    // 600 px grows it.
    const double scale = 16.0 / 9.0;
    const PixelBox label5 = Designed(D::kLabels[4].place, 96, scale);
    ASSERT_EQ(label5.width, 514);
    EXPECT_EQ(
        frmAboutLayout::For(96, scale, Captions({{D::kHomePage, {400, 25}}}), {4, 4}).labels[4],
        label5);
    EXPECT_EQ(frmAboutLayout::For(96, scale, Captions({{D::kHomePage, {600, 25}}}), {4, 4})
                  .labels[4]
                  .width,
              600);
}

}  // namespace
}  // namespace quorvane
