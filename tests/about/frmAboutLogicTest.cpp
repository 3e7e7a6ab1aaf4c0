#include "frmAboutLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MemoryRegistry.h"
#include "frmAboutDefinition.h"

namespace quorvane {
namespace {

using D = frmAboutDefinition;

// HKEY_LOCAL_MACHINE as Windows' headers define it, truncated to 32 bits.
constexpr std::int32_t kHklm = -2147483646;

// A front end that only notes what it is told; captions measure what the test gives them.
class FakeControls : public frmAboutControls {
public:
    struct Message {
        std::string text, title;
        bool operator==(const Message&) const = default;
    };

    void ShowMessage(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }
    void OpenAddress(const std::string& address) override { addresses.push_back(address); }
    void Close() override { ++closes; }
    bool Minimized() const override { return minimized; }
    void Restore() override {
        ++restores;
        minimized = false;
    }
    TextExtent Measure(const char* caption) override {
        measured.push_back(caption);
        const auto found = extents.find(caption);
        return found == extents.end() ? TextExtent{10, 10} : found->second;
    }

    std::vector<Message> messages;
    std::vector<std::string> addresses;
    int closes = 0;
    bool minimized = false;
    int restores = 0;
    std::map<std::string, TextExtent> extents;
    std::vector<std::string> measured;
};

// The logic over a registry in memory, counting how often the launcher asks for one.
class frmAboutLogicTest : public testing::Test {
protected:
    frmAboutLogicTest()
        : logic_(controls_, [this] {
              ++registriesMade_;
              auto registry = std::make_unique<MemoryRegistry>();
              registry->SetValue(kHklm, "SOFTWARE\\Quorvane", "Seen",
                                 MemoryRegistry::Value::Text("yes"));
              registry_ = registry.get();
              return registry;
          }) {}

    FakeControls controls_;
    int registriesMade_ = 0;
    MemoryRegistry* registry_ = nullptr;
    frmAboutLogic logic_;
};

// The last window has no taskbar entry: once the main window is gone, it is never left
// minimized. While the main window is there, バージョン brings a minimized one back.
TEST_F(frmAboutLogicTest, TheLastWindowIsNeverLeftMinimized) {
    struct Step {
        const char* what;
        void (*act)(frmAboutLogic&, FakeControls&);
        bool minimized;  // afterwards
        int restores;    // in all, so far
    };
    const auto minimize = [](frmAboutLogic& logic, FakeControls& controls) {
        controls.minimized = true;
        logic.Form_Resize();
    };
    const Step steps[] = {
        {"minimized beside the main window", minimize, true, 0},
        {"the main window closes", [](frmAboutLogic& l, FakeControls&) { l.LeftAlone(); }, false,
         1},
        {"a restore or move changes nothing",
         [](frmAboutLogic& l, FakeControls&) { l.Form_Resize(); }, false, 1},
        {"minimized alone", minimize, false, 2},
        {"and again", minimize, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(logic_, controls_);
        EXPECT_EQ(controls_.minimized, step.minimized);
        EXPECT_EQ(controls_.restores, step.restores);
    }
}

TEST_F(frmAboutLogicTest, LeftAloneOpenItStaysAsItIs) {
    logic_.LeftAlone();
    EXPECT_EQ(controls_.restores, 0);
}

TEST_F(frmAboutLogicTest, MakesTheLauncherOnceAndOnlyWhenFirstUsed) {
    logic_.Layout(96, 9.0, 96.0, {4, 4});
    logic_.Command1_Click();
    logic_.cmdOK_Click();
    EXPECT_EQ(registriesMade_, 0) << "showing and using the window needs no launcher";

    logic_.StartSysInfo();
    EXPECT_EQ(registriesMade_, 1);
    ASSERT_NE(registry_, nullptr) << "the launcher reads the registry it is given";
    std::int32_t root = kHklm;
    std::string key = "SOFTWARE\\Quorvane", name = "Seen", value;
    EXPECT_TRUE(logic_.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "yes");
    logic_.StartSysInfo();
    EXPECT_EQ(registriesMade_, 1) << "every later use goes to the same launcher";
    // Two lookups of the tool and one of the value, all in the one registry.
    EXPECT_EQ(registry_->Opens().size(), 5u);
}

TEST_F(frmAboutLogicTest, SaysThroughTheFrontEndWhenTheToolIsNotThere) {
    logic_.StartSysInfo();
    // The tool's key and then its folder's were looked for, in the registry given.
    ASSERT_NE(registry_, nullptr);
    ASSERT_EQ(registry_->Opens().size(), 2u);
    EXPECT_EQ(registry_->Opens()[0].path, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    EXPECT_EQ(registry_->Opens()[1].path, "SOFTWARE\\Microsoft\\Shared Tools Location");
    const std::vector<FakeControls::Message> want{
        {"現時点ではｼｽﾃﾑ情報を使用できません", "Project1"}};
    EXPECT_EQ(controls_.messages, want);
    EXPECT_EQ(controls_.closes, 0) << "the window stays open behind its message";
    EXPECT_TRUE(controls_.addresses.empty());
}

TEST_F(frmAboutLogicTest, ButtonsOpenTheHomePageOrClose) {
    logic_.Command1_Click();
    EXPECT_EQ(controls_.addresses, std::vector<std::string>{D::kHomePage});
    EXPECT_EQ(controls_.closes, 0) << "the home page leaves the window open";
    logic_.cmdOK_Click();
    EXPECT_EQ(controls_.closes, 1);
    EXPECT_EQ(controls_.addresses.size(), 1u);
    EXPECT_TRUE(controls_.messages.empty());
}

struct LayoutCase {
    const char* name;
    int dpi;
    double points, fontDpi;
    std::map<std::string, TextExtent> extents;
    double scale;
    PixelBox Command1, client;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

// Command1 is designed at (3720, 2040) 1335 x 375 twips in a client of 5400 x 3030 at
// (6840, 4140); Label5 ends nearest the right edge, 7 pixels from it at 96 dpi.
const LayoutCase kLayoutCases[] = {
    {"AsDesigned", 96, 9.0, 96.0, {}, 1.0, {248, 136, 89, 25}, {456, 276, 360, 202}},
    {"LargerPoints", 96, 12.0, 96.0, {}, 12.0 / 9.0, {331, 181, 119, 33}, {456, 276, 480, 269}},
    // The same points at a font density above the design's draw larger.
    {"DenserFont", 96, 9.0, 120.0, {}, 1.25, {310, 170, 111, 31}, {456, 276, 450, 253}},
    {"SmallerFontKeepsTheDesign", 96, 8.0, 96.0, {}, 1.0, {248, 136, 89, 25}, {456, 276, 360, 202}},
    {"ScreenDensity", 144, 9.0, 96.0, {}, 1.0, {372, 204, 134, 38}, {684, 414, 540, 303}},
    // The measured caption and the button's edge widen the button, and the window with it.
    {"WideCaption",
     96,
     9.0,
     96.0,
     {{D::kCommand1.caption, {300, 30}}},
     1.0,
     {248, 136, 304, 34},
     {456, 276, 559, 202}},
};

class frmAboutLogicLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(frmAboutLogicLayoutTest, AsksTheFrontEndToMeasureAndPlacesForTheFont) {
    const LayoutCase& c = GetParam();
    FakeControls controls;
    controls.extents = c.extents;
    frmAboutLogic logic(controls, [] { return std::make_unique<MemoryRegistry>(); });
    const frmAboutLayout layout = logic.Layout(c.dpi, c.points, c.fontDpi, {4, 4});
    EXPECT_DOUBLE_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.Command1, c.Command1);
    EXPECT_EQ(layout.client, c.client);
    // Every caption was measured by the front end, in the window's font.
    std::vector<std::string> captions;
    for (const ControlDefinition& label : D::kLabels) captions.push_back(label.caption);
    captions.push_back(D::kcmdOK.caption);
    captions.push_back(D::kCommand1.caption);
    EXPECT_EQ(controls.measured, captions);
}

INSTANTIATE_TEST_SUITE_P(Fonts, frmAboutLogicLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
