#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

const StartEnvironment kX11{":0", "", "", ""};
const StartEnvironment kNoDisplay{"", "", "", ""};

struct Case {
    const char* name;
    std::vector<std::string> args;
    StartEnvironment env;
    bool run;
    int status;
    const char* outHas;  // "" for an empty stdout
    const char* errHas;  // "" for an empty stderr
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, DecidesStatusAndOutput) {
    const Case& c = GetParam();
    const StartDecision d = DecideStart(c.args, c.env, "1.00");
    EXPECT_EQ(d.run, c.run);
    EXPECT_EQ(d.status, c.status);
    if (*c.outHas) {
        EXPECT_NE(d.out.find(c.outHas), std::string::npos) << d.out;
    } else {
        EXPECT_EQ(d.out, "");
    }
    if (*c.errHas) {
        EXPECT_NE(d.err.find(c.errHas), std::string::npos) << d.err;
    } else {
        EXPECT_EQ(d.err, "");
    }
    // A misuse shows one line of what was wrong, then the usage.
    if (c.status == 2) {
        EXPECT_EQ(d.err.rfind("quorvane: ", 0), 0u) << d.err;
        EXPECT_NE(d.err.find("\nUsage: quorvane"), std::string::npos) << d.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        Case{"plain", {}, kX11, true, 0, "", ""},
        Case{"wayland", {}, {"", "wayland-0", "", ""}, true, 0, "", ""},
        Case{"handedWaylandSocket", {}, {"", "", "5", ""}, true, 0, "", ""},
        // Help and version need no display and win over whatever follows them.
        Case{"help", {"--help"}, kNoDisplay, false, 0, "Usage: quorvane", ""},
        Case{"helpShort", {"-h", "--bogus"}, kX11, false, 0, "--version", ""},
        Case{"version", {"--version"}, kNoDisplay, false, 0, "quorvane 1.00\n", ""},
        Case{"versionShort", {"-V"}, kX11, false, 0, "quorvane 1.00\n", ""},
        Case{"unknown", {"--bogus"}, kX11, false, 2, "", "unknown option '--bogus'\n"},
        Case{"unknownBeforeHelp", {"-x", "--help"}, kX11, false, 2, "", "unknown option '-x'"},
        Case{"argument", {"file.txt"}, kX11, false, 2, "", "unexpected argument 'file.txt'"},
        // Qt's own options go through to it, with one dash or two.
        Case{"qtPlatform", {"-platform", "xcb"}, kX11, true, 0, "", ""},
        Case{"qtDisplay", {"--display", ":1"}, kNoDisplay, true, 0, "", ""},
        Case{"sessionRestart", {"-session", "10d2c3"}, kX11, true, 0, "", ""},
        Case{"qtOptionWithoutValue",
             {"-platform"},
             kX11,
             false,
             2,
             "",
             "option '-platform' needs a value"},
        // Without a display server one line says so, rather than the toolkit's abort.
        Case{"noDisplay",
             {},
             kNoDisplay,
             false,
             1,
             "",
             "quorvane: no display: set DISPLAY or WAYLAND_DISPLAY\n"},
        Case{"noDisplayForXcb", {"-platform", "xcb"}, kNoDisplay, false, 1, "", "no display"},
        Case{"noDisplayForList", {}, {"", "", "", "wayland;xcb"}, false, 1, "", "no display"},
        // Platforms that draw without a display server need none.
        Case{"offscreenByEnvironment", {}, {"", "", "", "offscreen"}, true, 0, "", ""},
        Case{"offscreenByOption", {"-platform", "offscreen"}, kNoDisplay, true, 0, "", ""},
        Case{"listWithOffscreen", {}, {"", "", "", "wayland;offscreen"}, true, 0, "", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
