#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "PictureNames.h"
#include "PictureRcLines.h"

namespace quorvane {
namespace {

struct ScaleCase {
    const char* name;
    double pixelRatio;
    int dpi;
    int scale;
    int edge;  // the picture's edge on the screen, in device pixels
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

class ArtworkScaleTest : public testing::TestWithParam<ScaleCase> {};

// Every front end takes the artwork by this rule: Qt by the pixel ratio, Windows by the dpi.
TEST_P(ArtworkScaleTest, TakesTheSmallestSetAtLeastAsLargeAsTheScreensPicture) {
    EXPECT_EQ(ArtworkScale(GetParam().pixelRatio), GetParam().scale);
    EXPECT_EQ(ArtworkScaleAtDpi(GetParam().dpi), GetParam().scale);
    EXPECT_EQ(DevicePictureEdge(GetParam().pixelRatio), GetParam().edge);
    EXPECT_EQ(DevicePictureEdgeAtDpi(GetParam().dpi), GetParam().edge);
    EXPECT_EQ(ArtworkIsExact(GetParam().edge), GetParam().edge == 50 * GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, ArtworkScaleTest,
    testing::Values(ScaleCase{"Low", 0.75, 72, 1, 38}, ScaleCase{"Design", 1.0, 96, 1, 50},
                    ScaleCase{"HairAbove", 1.005, 96, 1, 50},
                    ScaleCase{"JustAbove", 97.0 / 96, 97, 2, 51},
                    ScaleCase{"Quarter", 1.25, 120, 2, 63}, ScaleCase{"Half", 1.5, 144, 2, 75},
                    ScaleCase{"Seven", 1.75, 168, 2, 88}, ScaleCase{"Double", 2.0, 192, 2, 100},
                    ScaleCase{"TwoAndAHalf", 2.5, 240, 3, 125},
                    ScaleCase{"Triple", 3.0, 288, 3, 150}, ScaleCase{"Thrice", 3.5, 336, 4, 175},
                    ScaleCase{"Four", 4.0, 384, 4, 200}, ScaleCase{"Beyond", 5.0, 480, 4, 250}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureNamesTest, NameTheFileAndTheResourceOfEachScale) {
    const struct {
        Picture picture;
        int scale;
        const char* file;
        const char* resource;
    } cases[] = {
        {Picture::Image1, 1, "Image1.png", "IMAGE1"},
        {Picture::Image2, 2, "Image2@2x.png", "IMAGE2_2X"},
        {Picture::Image13, 1, "Image13.png", "IMAGE13"},
        {Picture::Image30, 2, "Image30@2x.png", "IMAGE30_2X"},
        {Picture::Image12, 4, "Image12@4x.png", "IMAGE12_4X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PictureFileName(c.picture, c.scale), c.file);
        EXPECT_EQ(PictureResourceName(c.picture, c.scale), c.resource);
    }
}

// One line of the resource script: name, type and the base name of its file.
using RcLine = std::tuple<std::string, std::string, std::string>;

std::set<RcLine> RcLinesOfType(const std::string& type) {
    std::set<RcLine> lines;
    std::istringstream script(kPictureRcLines);
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string name, lineType, path;
        words >> name >> lineType >> path;
        if (lineType != type) continue;
        const auto slash = path.find_last_of('/');
        std::string file = path.substr(slash == std::string::npos ? 1 : slash + 1);
        if (!file.empty() && file.back() == '"') file.pop_back();
        lines.emplace(name, lineType, file);
    }
    return lines;
}

// The Windows program finds each picture by the name PictureResourceName gives it: the script
// that CMake writes from the list of pictures must hold exactly those, each with its artwork.
TEST(PictureNamesTest, ResourceScriptHoldsEveryPictureAtEveryScaleUnderItsName) {
    std::set<RcLine> expected;
    for (Picture picture : kAllPictures)
        for (int scale : {1, 2, 3, 4})
            expected.emplace(PictureResourceName(picture, scale), "RCDATA",
                             PictureFileName(picture, scale));
    EXPECT_EQ(RcLinesOfType("RCDATA"), expected);
}

// The palette bitmaps stand for PNGs the script has, under the same name.
TEST(PictureNamesTest, ResourceScriptsBitmapsAreThoseOfListedPictures) {
    std::set<RcLine> pngs;
    for (const auto& [name, type, file] : RcLinesOfType("RCDATA"))
        pngs.emplace(name, "BITMAP", file.substr(0, file.size() - 4) + ".bmp");
    const std::set<RcLine> bitmaps = RcLinesOfType("BITMAP");
    EXPECT_FALSE(bitmaps.empty());
    for (const RcLine& bitmap : bitmaps)
        EXPECT_TRUE(pngs.count(bitmap)) << std::get<0>(bitmap) << " " << std::get<2>(bitmap);
}

}  // namespace
}  // namespace quorvane
