// The launcher with the real registry in a Japanese prefix, whose ANSI code page is 932
// (Shift-JIS): tools/test-windows --code-page 932 makes the prefix and seeds the values.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SysInfoLauncher.h"
#include "SystemFileTest.h"
#include "SystemProgramStarter.h"
#include "WideText.h"
#include "WindowsRegistry.h"

namespace quorvane {
namespace {

class ShiftJisTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GetACP(), 932u) << "not a Japanese prefix"; }
};

// --- Texts to and from the code page ---------------------------------------------------------

struct TextCase {
    const char* name;
    std::string utf8;
    std::optional<std::string> ansi;  // nothing: the code page cannot hold it
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

const TextCase kTextCases[] = {
    {"Ascii", "PATH", "PATH"},
    {"Kanji", "現時点", "\x8C\xBB\x8E\x9E\x93\x5F"},
    {"HalfWidthKana", "ｼｽﾃﾑ", "\xBC\xBD\xC3\xD1"},
    // Second bytes that equal a backslash's.
    {"BackslashBytes", "ソフト表示", "\x83\x5C\x83\x74\x83\x67\x95\x5C\x8E\xA6"},
    // Best fit would make these a backslash and an e: other names.
    {"Yen", "a¥b", std::nullopt},
    {"Accented", "Café", std::nullopt},
};

class ShiftJisTextTest : public ShiftJisTest, public testing::WithParamInterface<TextCase> {};

TEST_P(ShiftJisTextTest, ConvertsOrRefuses) {
    const TextCase& c = GetParam();
    WindowsRegistry registry;
    EXPECT_EQ(registry.ToAnsi(c.utf8), c.ansi);
    if (c.ansi) {
        EXPECT_EQ(registry.FromAnsi(*c.ansi), c.utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShiftJisTextTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Values read through the real registry ---------------------------------------------------

struct ValueCase {
    const char* name;
    std::string key;    // below HKLM\SOFTWARE
    std::string value;  // the value's name
    bool ok;
    std::string want;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

const std::string kGen = "現";
const std::string kValues = "Quorvane Tests\\values";

std::string Times(int n, const std::string& text) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
}

// Seeded by tools/test-windows --code-page 932.
const ValueCase kValueCases[] = {
    {"WithoutNul", kValues, "SjisWithoutNul", true, "現時点"},
    {"WithNul", kValues, "SjisWithNul", true, "現時点"},
    {"HalfWidthKana", kValues, "HalfWidthKana", true, "ｼｽﾃﾑ"},
    {"BackslashBytes", kValues, "BackslashBytes", true, "ソフト表示"},
    {"JapaneseNames", "Quorvane Tests\\表示", "ソフト", true, "ｼｽﾃﾑ情報"},
    // The buffer's 1024 bytes count the Shift-JIS form, two bytes a character.
    {"FillsTheBuffer", kValues, "SjisFillsBuffer", true, Times(511, kGen)},
    {"OneByteTooLong", kValues, "SjisTooLong", false, ""},
    // A best-fit ¥ would be a backslash, and read "a\b" or open the key of the values.
    {"NameWithoutShiftJisForm", kValues, "a¥b", false, ""},
    {"KeyWithoutShiftJisForm", "Quorvane Tests¥values", "SjisWithNul", false, ""},
    // Values the code page has no form for: best fit would read "Muller" and "a\b".
    {"ValueWithUmlaut", kValues, "Umlaut", false, ""},
    {"ValueWithYen", kValues, "Yen", false, ""},
};

class ShiftJisValueTest : public ShiftJisTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(ShiftJisValueTest, ReadsTheSeededValue) {
    const ValueCase& c = GetParam();
    WindowsRegistry registry;
    SystemProgramStarter starter;
    SystemFileTest files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
    std::int32_t root = SysInfoLauncher::kLocalMachine;
    std::string key = "SOFTWARE\\" + c.key;
    std::string name = c.value;
    std::string value = "before";
    EXPECT_EQ(launcher.GetKeyValue(root, key, name, value), c.ok);
    EXPECT_EQ(value, c.want);
}

INSTANTIATE_TEST_SUITE_P(Values, ShiftJisValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The tool found in a folder with a Japanese name -----------------------------------------

std::string ProgramFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return WideText::ToUtf8(path.substr(0, path.find_last_of(L'\\')));
}

class RecordingStarter : public ProgramStarter {
public:
    bool Start(const std::string& path) override {
        bool started = real_.Start(path);
        calls.emplace_back(path, started);
        return started;
    }
    std::vector<std::pair<std::string, bool>> calls;

private:
    SystemProgramStarter real_;
};

TEST_F(ShiftJisTest, StartsTheToolFromAJapaneseFolder) {
    HKEY root = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane Tests\\second", 0, KEY_READ, &root),
        0);
    // HKEY_LOCAL_MACHINE is the case's own tree, for this process only.
    ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, root), 0);
    WindowsRegistry registry;
    RecordingStarter starter;
    SystemFileTest files;
    std::vector<std::string> messages;
    SysInfoLauncher launcher(
        registry, starter, files,
        [&](const std::string& text, const std::string&) { messages.push_back(text); });
    launcher.StartSysInfo();
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(root);

    const std::string want = ProgramFolder() + "\\launcher-files\\表示 ソフト\\MSINFO32.EXE";
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].first, want);
    EXPECT_TRUE(starter.calls[0].second);
    EXPECT_TRUE(messages.empty());
}

// --- No look-alike of a path the code page lacks --------------------------------------------

struct LookAlikeCase {
    const char* name;
    const char* tree;       // stands in for HKLM, below HKLM\SOFTWARE\Quorvane Tests
    const char* lookAlike;  // below launcher-files: the path that best fit gives, which is there
};

std::ostream& operator<<(std::ostream& out, const LookAlikeCase& c) { return out << c.name; }

const LookAlikeCase kLookAlikeCases[] = {
    {"FirstKeyWithUmlaut", "umlaut", "\\hf\\Muller\\first.exe"},
    {"FirstKeyWithYen", "yen", "\\hf\\a\\b\\first.exe"},
    {"SecondKeyWithUmlaut", "umlaut-second", "\\hf\\Muller\\MSINFO32.EXE"},
};

class ShiftJisLookAlikeTest : public ShiftJisTest,
                              public testing::WithParamInterface<LookAlikeCase> {};

TEST_P(ShiftJisLookAlikeTest, StartsNothingAndSaysWhyNot) {
    const LookAlikeCase& c = GetParam();
    const std::string path = std::string("SOFTWARE\\Quorvane Tests\\") + c.tree;
    HKEY root = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &root), 0);
    ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, root), 0);
    WindowsRegistry registry;
    RecordingStarter starter;
    SystemFileTest files;
    std::vector<std::string> messages;
    SysInfoLauncher launcher(
        registry, starter, files,
        [&](const std::string& text, const std::string&) { messages.push_back(text); });
    launcher.StartSysInfo();
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(root);

    // The look-alike is there, so only the check keeps it from starting.
    ASSERT_TRUE(files.IsPlainFile(ProgramFolder() + "\\launcher-files" + c.lookAlike));
    EXPECT_TRUE(starter.calls.empty()) << starter.calls[0].first;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], SysInfoLauncher::kUnavailableText);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShiftJisLookAlikeTest, testing::ValuesIn(kLookAlikeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
