// The launcher's conversions in a process whose ANSI code page is UTF-8, as with the
// system-wide UTF-8 setting; this program's manifest asks for it (the game's never does).
// Windows refuses some arguments of the conversion calls for UTF-8 that Wine accepts, so the
// calls go through a stand-in that applies Windows' documented rules first.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "SysInfoLauncher.h"
#include "SystemFileTest.h"
#include "SystemProgramStarter.h"
#include "WideText.h"
#include "WindowsRegistry.h"

namespace quorvane {
namespace {

using WideToMultiFn = int(WINAPI*)(UINT, DWORD, LPCWCH, int, LPSTR, int, LPCCH, LPBOOL);
using MultiToWideFn = int(WINAPI*)(UINT, DWORD, LPCCH, int, LPWSTR, int);

WideToMultiFn realWideToMulti = nullptr;
MultiToWideFn realMultiToWide = nullptr;

bool IsUtf8(UINT codePage) { return (codePage == CP_ACP ? GetACP() : codePage) == CP_UTF8; }

// For UTF-8 the flags may only be WC_ERR_INVALID_CHARS, and both default-character
// arguments must be null.
int WINAPI StrictWideToMulti(UINT codePage, DWORD flags, LPCWCH wide, int wideSize, LPSTR text,
                             int textSize, LPCCH defaultChar, LPBOOL usedDefault) {
    if (IsUtf8(codePage)) {
        if (flags & ~DWORD{WC_ERR_INVALID_CHARS}) {
            SetLastError(ERROR_INVALID_FLAGS);
            return 0;
        }
        if (defaultChar || usedDefault) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    return realWideToMulti(codePage, flags, wide, wideSize, text, textSize, defaultChar,
                           usedDefault);
}

// For UTF-8 the flags may only be MB_ERR_INVALID_CHARS.
int WINAPI StrictMultiToWide(UINT codePage, DWORD flags, LPCCH text, int textSize, LPWSTR wide,
                             int wideSize) {
    if (IsUtf8(codePage) && (flags & ~DWORD{MB_ERR_INVALID_CHARS})) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return realMultiToWide(codePage, flags, text, textSize, wide, wideSize);
}

// Points this program's import of `function` from kernel32 at `replacement`; returns what it
// pointed at before, or null if there is no such import.
void* ReplaceImport(const char* function, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; dll->Name; ++dll) {
        if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "kernel32.dll") != 0)
            continue;
        auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            DWORD protection = 0;
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                           &protection);
            void* before = reinterpret_cast<void*>(slot->u1.Function);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
            return before;
        }
    }
    return nullptr;
}

class StrictConversions : public testing::Environment {
public:
    void SetUp() override {
        realWideToMulti = reinterpret_cast<WideToMultiFn>(
            ReplaceImport("WideCharToMultiByte", reinterpret_cast<void*>(StrictWideToMulti)));
        realMultiToWide = reinterpret_cast<MultiToWideFn>(
            ReplaceImport("MultiByteToWideChar", reinterpret_cast<void*>(StrictMultiToWide)));
    }
};

const testing::Environment* const kStrict =
    testing::AddGlobalTestEnvironment(new StrictConversions);

class Utf8CodePageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the manifest did not take effect";
        ASSERT_TRUE(realWideToMulti && realMultiToWide) << "the conversions are not checked";
        // What Windows refuses is refused here too.
        BOOL lossy = FALSE;
        char text[8];
        ASSERT_EQ(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, L"a", 1, text, sizeof text,
                                      nullptr, &lossy),
                  0);
    }
};

// --- Texts to and from the registry's code page ----------------------------------------------

struct TextCase {
    const char* name;
    std::string utf8;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

const TextCase kTextCases[] = {
    {"Ascii", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"},
    {"Latin", "Café"},
    {"Japanese", "現時点ではｼｽﾃﾑ情報を使用できません"},
    {"OutsideTheBasicPlane", "\xF0\x9F\x8E\xB2"},
};

class Utf8TextTest : public Utf8CodePageTest, public testing::WithParamInterface<TextCase> {};

// In UTF-8 the ANSI form of a text is the text itself, whatever its characters.
TEST_P(Utf8TextTest, PassesThroughUnchanged) {
    WindowsRegistry registry;
    EXPECT_EQ(registry.ToAnsi(GetParam().utf8), std::optional<std::string>(GetParam().utf8));
    EXPECT_EQ(registry.FromAnsi(GetParam().utf8), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8TextTest, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Utf8CodePageTest, RefusesWhatUtf8CannotHold) {
    // A lone surrogate has no UTF-8 form; a replacement character would name another key.
    const std::wstring lone = {L'a', wchar_t{0xD800}, L'b'};
    EXPECT_EQ(WideText::Narrow(CP_ACP, lone), std::nullopt);
    EXPECT_EQ(WideText::Narrow(CP_UTF8, lone), std::nullopt);
}

// --- Values read through the real registry ---------------------------------------------------

struct ValueCase {
    const char* name;
    std::string key;    // below HKLM\SOFTWARE\Quorvane Tests
    std::string value;  // the value's name
    std::string want;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

// Seeded by tools/test-windows.
const ValueCase kValueCases[] = {
    {"StoredWithNul", "values", "TextWithNul", "Café"},
    {"StoredWithoutNul", "values", "TextWithoutNul", "Café"},
    {"Number", "values", "Number", "258"},
    {"JapaneseNames", "日本語", "名前", "ｼｽﾃﾑ情報"},
};

class Utf8ValueTest : public Utf8CodePageTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(Utf8ValueTest, ReadsTheSeededValue) {
    WindowsRegistry registry;
    SystemProgramStarter starter;
    SystemFileTest files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
    std::int32_t root = SysInfoLauncher::kLocalMachine;
    std::string key = "SOFTWARE\\Quorvane Tests\\" + GetParam().key;
    std::string name = GetParam().value;
    std::string value = "before";
    EXPECT_TRUE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Values, Utf8ValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
