// The launcher with the real Windows registry, program start, file test and URL opener.
// tools/test-windows seeds the registry and lays out launcher-files beside this program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HomePageOpener.h"
#include "PlatformRegistry.h"
#include "SysInfoLauncher.h"
#include "SystemFileTest.h"
#include "SystemLibrary.h"
#include "SystemProgramStarter.h"
#include "WideText.h"
#include "WindowsRegistry.h"

namespace quorvane {
namespace {

std::string Utf8(const std::wstring& wide) { return WideText::ToUtf8(wide); }

std::wstring Wide(const std::string& utf8) {
    return WideText::FromUtf8(utf8).value_or(std::wstring());
}

std::string ProgramFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return Utf8(path.substr(0, path.find_last_of(L'\\')));
}

// Where tools/test-windows and the build put the stand-in programs.
std::string Files() { return ProgramFolder() + "\\launcher-files"; }

// Files() split into its drive, "Z:", and the rest.
std::string Drive() { return Files().substr(0, 2); }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

const std::string kMsInfo = "C:\\windows\\system32\\msinfo32.exe";

std::optional<std::string> ReadFile(const std::string& path) {
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
    CloseHandle(file);
    return text;
}

// One start of a recorder program: its command line and working folder.
struct Recorded {
    std::string commandLine;
    std::string folder;
};

std::string LogOf(const std::string& program) { return program + ".log"; }

void ForgetRuns(const std::string& program) { DeleteFileW(Wide(LogOf(program)).c_str()); }

// Waits, generously, for the recorder at `program` to have run once.
std::optional<Recorded> WaitForRun(const std::string& program) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        std::optional<std::string> log = ReadFile(LogOf(program));
        if (log && !log->empty() && log->back() == '\n') {
            std::string line = log->substr(0, log->find('\n'));
            std::string::size_type tab = line.find('\t');
            return Recorded{line.substr(0, tab), line.substr(tab + 1)};
        }
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool HasRun(const std::string& program) { return ReadFile(LogOf(program)).has_value(); }

// The real starter, with a record of what it was asked and answered.
class RecordingStarter : public ProgramStarter {
public:
    bool Start(const std::string& path) override {
        bool started = real_.Start(path);
        calls.push_back({path, started});
        return started;
    }
    std::vector<std::pair<std::string, bool>> calls;

private:
    SystemProgramStarter real_;
};

// --- Values read through WindowsRegistry -------------------------------------------------

struct ValueCase {
    const char* name;  // value below HKLM\SOFTWARE\Quorvane Tests\values
    bool ok;
    std::string want;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

using namespace std::string_literals;

const ValueCase kValueCases[] = {
    {"TextWithNul", true, "Café"},
    {"TextWithoutNul", true, "Café"},
    {"TextTwoNuls", true, "A\0"s},
    {"TextEmpty", true, ""},
    {"TextFillsBuffer", true, std::string(1023, 'x')},
    {"TextTooLong", false, ""},
    {"Number", true, "258"},
    {"NumberLargest", true, "4294967295"},
    {"Binary", true, "before"},
    {"Missing", false, ""},
    // Best fit would read "Dvorák".
    {"TextOutsideTheCodePage", false, ""},
};

class WindowsValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(WindowsValueTest, ReadsTheSeededValue) {
    WindowsRegistry registry;
    RecordingStarter starter;
    SystemFileTest files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
    std::int32_t root = SysInfoLauncher::kLocalMachine;
    std::string key = "SOFTWARE\\Quorvane Tests\\values";
    std::string name = GetParam().name;
    std::string value = "before";
    EXPECT_EQ(launcher.GetKeyValue(root, key, name, value), GetParam().ok);
    EXPECT_EQ(value, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Values, WindowsValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsRegistryTest, MissingKeyFailsAndClosingNoKeyIsHarmless) {
    WindowsRegistry registry;
    Registry::Handle key = 0;
    EXPECT_NE(registry.OpenKey(Registry::kLocalMachine, "SOFTWARE\\Quorvane Tests\\absent",
                               Registry::kKeyRead, key),
              0);
    EXPECT_NE(registry.CloseKey(0), 0);
    // The sign-extended root really is HKEY_LOCAL_MACHINE.
    ASSERT_EQ(registry.OpenKey(Registry::kLocalMachine, "SOFTWARE\\Quorvane Tests",
                               Registry::kKeyRead, key),
              0);
    EXPECT_EQ(registry.CloseKey(key), 0);
}

TEST(WindowsRegistryTest, PlatformRegistryIsTheSystemOne) {
    std::unique_ptr<Registry> registry = MakePlatformRegistry();
    RecordingStarter starter;
    SystemFileTest files;
    SysInfoLauncher launcher(*registry, starter, files, [](auto&, auto&) {});
    std::int32_t root = SysInfoLauncher::kLocalMachine;
    std::string key = "SOFTWARE\\Quorvane Tests\\values";
    std::string name = "Number";
    std::string value;
    EXPECT_TRUE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "258");
}

// A key's unnamed value is named with an empty text, which must pass every conversion.
TEST(WindowsRegistryTest, ReadsAKeysUnnamedValue) {
    WindowsRegistry registry;
    RecordingStarter starter;
    SystemFileTest files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
    const struct {
        std::string key;
        bool ok;
        std::string want;
    } cases[] = {
        {"SOFTWARE\\Quorvane Tests\\values", true, "Unnamed"},
        {"SOFTWARE\\Quorvane Tests", false, ""},  // has none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::int32_t root = SysInfoLauncher::kLocalMachine;
        std::string key = c.key, name, value = "before";
        EXPECT_EQ(launcher.GetKeyValue(root, key, name, value), c.ok);
        EXPECT_EQ(value, c.want);
    }
    EXPECT_EQ(registry.ToAnsi(""), std::optional<std::string>(""));
}

// An empty text converts to an empty text, never to a failure, in every code page and way.
TEST(WideTextTest, EmptyTextConvertsToEmptyText) {
    for (unsigned codePage : {unsigned{CP_UTF8}, unsigned{CP_ACP}, 932u, 1252u}) {
        SCOPED_TRACE(codePage);
        for (bool strict : {true, false})
            EXPECT_EQ(WideText::Widen(codePage, "", strict), std::optional<std::wstring>(L""));
        EXPECT_EQ(WideText::Narrow(codePage, L""), std::optional<std::string>(""));
    }
    EXPECT_EQ(WideText::FromUtf8(""), std::optional<std::wstring>(L""));
}

TEST(WindowsRegistryTest, ConvertsBetweenUtf8AndTheAnsiCodePage) {
    WindowsRegistry registry;
    ASSERT_EQ(GetACP(), 1252u) << "tools/test-windows runs Wine in an English locale";
    EXPECT_EQ(registry.ToAnsi("Café"), std::optional<std::string>("Caf\xE9"));
    EXPECT_EQ(registry.FromAnsi("Caf\xE9"), "Café");
    EXPECT_EQ(registry.ToAnsi("現"), std::nullopt);
}

// --- StartSysInfo against the real registry ----------------------------------------------

struct StartCase {
    const char* name;
    const char* root;     // stands in for HKLM, below HKLM\SOFTWARE\Quorvane Tests; "" for HKLM
    std::string started;  // below launcher-files, or kMsInfo; "" for none
    bool message;
    bool lowerCaseDrive = false;  // the registry names launcher-files with "z:"
    // Below launcher-files: what the system's best fit makes of the path, which must not run.
    const char* lookAlike = nullptr;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

const StartCase kStartCases[] = {
    {"FirstKeyInTheRealPlace", "", kMsInfo, false},
    {"FirstKeyWins", "first", kMsInfo, false},
    {"SecondKeyWithFile", "second", "\\sys info\\MSINFO32.EXE", false},
    {"SecondKeyWithLowerCaseDrive", "lower", "\\lower\\MSINFO32.EXE", false, true},
    {"SecondKeyWithoutFile", "nofile", "", true},
    {"NoKeys", "none", "", true},
    // ř is not in code page 1252; both keys' look-alikes name programs that are there.
    {"FirstKeyOutsideTheCodePage", "outside", "", true, false, "\\hf\\Dvorák\\first.exe"},
    {"SecondKeyOutsideTheCodePage", "outside-second", "", true, false,
     "\\hf\\Dvorák\\MSINFO32.EXE"},
};

class WindowsStartTest : public testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        // Cases run in parallel: each forgets only the runs of the program it expects.
        if (ExpectsRecorder()) ForgetRuns(Expected());
        if (*GetParam().root == 0) return;
        std::string path = "SOFTWARE\\Quorvane Tests\\"s + GetParam().root;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &root_), 0);
        // From here on HKEY_LOCAL_MACHINE means the case's own tree, for this process only.
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_), 0);
    }
    void TearDown() override {
        if (root_ == nullptr) return;
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(root_);
    }

    std::string Expected() const {
        const std::string& started = GetParam().started;
        if (started.empty() || started == kMsInfo) return started;
        std::string files = Files();
        if (GetParam().lowerCaseDrive) files[0] = LowerCase(files[0]);
        return files + started;
    }
    // Below Files(), whichever the case of its drive letter.
    bool ExpectsRecorder() const {
        const std::string want = Expected(), files = Files();
        return want.size() > files.size() && want.compare(1, files.size() - 1, files, 1) == 0;
    }

    HKEY root_ = nullptr;
};

TEST_P(WindowsStartTest, StartsTheToolOrSaysWhyNot) {
    const StartCase& c = GetParam();
    WindowsRegistry registry;
    RecordingStarter starter;
    SystemFileTest files;
    std::vector<std::pair<std::string, std::string>> messages;
    SysInfoLauncher launcher(registry, starter, files,
                             [&](const std::string& text, const std::string& title) {
                                 messages.emplace_back(text, title);
                             });
    launcher.StartSysInfo();

    std::string want = Expected();
    if (want.empty()) {
        EXPECT_TRUE(starter.calls.empty());
    } else {
        ASSERT_EQ(starter.calls.size(), 1u);
        EXPECT_EQ(starter.calls[0].first, want);
        EXPECT_TRUE(starter.calls[0].second);
    }
    if (c.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, SysInfoLauncher::kUnavailableText);
        EXPECT_EQ(messages[0].second, "Project1");
    } else {
        EXPECT_TRUE(messages.empty());
    }
    if (ExpectsRecorder()) {
        std::optional<Recorded> run = WaitForRun(want);
        ASSERT_TRUE(run) << want << " did not run";
        EXPECT_EQ(run->commandLine, "\"" + want + "\"");
    }
    // tools/test-windows clears the logs before the tests.
    EXPECT_FALSE(HasRun(Files() + "\\sys.exe")) << "a path with spaces was read unquoted";
    if (c.lookAlike) {
        EXPECT_FALSE(HasRun(Files() + c.lookAlike)) << "a look-alike ran";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsStartTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsStarterTest, FailsForWhatIsNoProgram) {
    SystemProgramStarter starter;
    EXPECT_FALSE(starter.Start(Files() + "\\missing.exe"));
    EXPECT_FALSE(starter.Start(Files() + "\\sys info"));
    std::string text = Files() + "\\not a program.exe";
    HANDLE file = CreateFileW(Wide(text).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "just text\r\n", 11, &written, nullptr);
    CloseHandle(file);
    EXPECT_FALSE(starter.Start(text));
    EXPECT_FALSE(starter.Start(""));
    // Not searched for on PATH.
    EXPECT_FALSE(starter.Start("msinfo32.exe"));
}

// Each names here\here.exe from inside that folder, in a form that is not a full path.
struct NameCase {
    const char* name;
    std::string path;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

// Files() without its drive.
std::string Rooted() { return Files().substr(2); }

const NameCase kNameCases[] = {
    {"BareName", "here.exe"},
    {"FromHere", ".\\here.exe"},
    {"FromParent", "..\\here\\here.exe"},
    {"DriveRelative", Drive() + "here.exe"},
    {"RootedWithoutDrive", Rooted() + "\\here\\here.exe"},
    {"RootedWithSlashes", "/" + Rooted().substr(1) + "\\here\\here.exe"},
};

class WindowsStarterNameTest : public testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        ForgetRuns(program_);
        before_.resize(GetCurrentDirectoryW(MAX_PATH, before_.data()));
        ASSERT_TRUE(SetCurrentDirectoryW(Wide(Files() + "\\here").c_str()));
    }
    void TearDown() override { SetCurrentDirectoryW(before_.c_str()); }

    const std::string program_ = Files() + "\\here\\here.exe";
    std::wstring before_ = std::wstring(MAX_PATH, L'\0');
};

TEST_P(WindowsStarterNameTest, OnlyFullPathsAreStarted) {
    EXPECT_FALSE(SystemProgramStarter().Start(GetParam().path));
    EXPECT_FALSE(HasRun(program_));
}

INSTANTIATE_TEST_SUITE_P(Names, WindowsStarterNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsStarterTest, StartsEveryFormOfFullPath) {
    std::string program = Files() + "\\full\\full.exe";
    std::string slashes = program;
    for (char& c : slashes) c = c == '\\' ? '/' : c;
    std::string lowerCaseDrive = program;
    lowerCaseDrive[0] = LowerCase(lowerCaseDrive[0]);
    for (const std::string& path : {program, slashes, "\\\\?\\" + program, lowerCaseDrive}) {
        SCOPED_TRACE(path);
        ForgetRuns(program);
        ASSERT_TRUE(SystemProgramStarter().Start(path));
        std::optional<Recorded> run = WaitForRun(program);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->commandLine, "\"" + path + "\"");
    }
}

// Windows lets a program that was just started take the foreground only if its starter hands
// the right on: without it the tool may open behind the game. Wine does not enforce the rule,
// so the call itself is watched, through this program's import of it, and the process it
// names is looked up while the starter still holds it.
struct ForegroundGrant {
    DWORD processId = 0;
    std::wstring image;  // the program that process runs
    int calls = 0;
};
ForegroundGrant grant;

BOOL WINAPI RecordingAllowSetForegroundWindow(DWORD processId) {
    ++grant.calls;
    grant.processId = processId;
    grant.image.clear();
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)) {
        std::wstring path(MAX_PATH, L'\0');
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
            path.resize(size);
            grant.image = path;
        }
        CloseHandle(process);
    }
    return TRUE;
}

// Points this program's import of user32's `name` at `replacement`; the previous one, or null
// when the program does not import it.
void* ReplaceImport(const char* name, void* replacement) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         dll->Name; ++dll) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "user32.dll") != 0) continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE,
                           &protection);
            void* previous = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return previous;
        }
    }
    return nullptr;
}

TEST(WindowsStarterTest, HandsTheForegroundToTheProgramItStarted) {
    void* real = ReplaceImport("AllowSetForegroundWindow",
                               reinterpret_cast<void*>(&RecordingAllowSetForegroundWindow));
    ASSERT_NE(real, nullptr) << "the program does not import AllowSetForegroundWindow";
    grant = {};
    const std::string program = Files() + "\\foreground\\foreground.exe";
    ForgetRuns(program);
    const bool started = SystemProgramStarter().Start(program);
    ReplaceImport("AllowSetForegroundWindow", real);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WaitForRun(program));
    EXPECT_EQ(grant.calls, 1);
    EXPECT_NE(grant.processId, 0u);
    EXPECT_NE(grant.processId, GetCurrentProcessId());
    // ASFW_ANY would hand it to whoever asks first.
    EXPECT_NE(grant.processId, static_cast<DWORD>(ASFW_ANY));
    EXPECT_EQ(WideText::ToUtf8(grant.image), program);

    // Nothing is handed on when nothing was started.
    grant = {};
    ReplaceImport("AllowSetForegroundWindow",
                  reinterpret_cast<void*>(&RecordingAllowSetForegroundWindow));
    EXPECT_FALSE(SystemProgramStarter().Start(Files() + "\\missing.exe"));
    ReplaceImport("AllowSetForegroundWindow", real);
    EXPECT_EQ(grant.calls, 0);
}

// --- SystemFileTest ----------------------------------------------------------------------

struct FileCase {
    const char* name;
    DWORD attributes;  // 0 for a folder, ~0 for nothing there
    bool plain;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

constexpr DWORD kFolder = 0;
constexpr DWORD kNothing = ~DWORD{0};

const FileCase kFileCases[] = {
    {"Normal", FILE_ATTRIBUTE_NORMAL, true},
    {"ReadOnly", FILE_ATTRIBUTE_READONLY, true},
    {"Archive", FILE_ATTRIBUTE_ARCHIVE, true},
    {"Hidden", FILE_ATTRIBUTE_HIDDEN, false},
    {"System", FILE_ATTRIBUTE_SYSTEM, false},
    {"Folder", kFolder, false},
    {"Missing", kNothing, false},
};

class WindowsFileTest : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        path_ = Files() + "\\file-" + GetParam().name;
        std::wstring wide = Wide(path_);
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide.c_str());
        RemoveDirectoryW(wide.c_str());
        DWORD attributes = GetParam().attributes;
        if (attributes == kFolder) {
            ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
        } else if (attributes != kNothing) {
            HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
            ASSERT_TRUE(SetFileAttributesW(wide.c_str(), attributes));
            // Wine keeps these in extended attributes; make sure they stuck.
            if (attributes != FILE_ATTRIBUTE_NORMAL) {
                ASSERT_EQ(GetFileAttributesW(wide.c_str()) & attributes, attributes);
            }
        }
    }

    std::string path_;
};

TEST_P(WindowsFileTest, TellsPlainFiles) {
    EXPECT_EQ(SystemFileTest().IsPlainFile(path_), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFileTest, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- HomePageOpener ----------------------------------------------------------------------

// The folder tests\windows\OpenUrl.cpp finds for itself when taking `pretended` for its path,
// after it opened `address` if one is given; nothing if it did not end by itself, after a
// generous while, with status 0.
std::optional<std::string> OpenerFolder(const std::string& pretended, const std::string& address) {
    const std::wstring program = Wide(ProgramFolder() + "\\open_url.exe");
    std::wstring commandLine = L"\"" + program + L"\" \"" + Wide(pretended) + L"\"";
    if (!address.empty()) commandLine += L" \"" + Wide(address) + L"\"";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr, written = nullptr;
    if (!CreatePipe(&output, &written, &inherited, 65536)) return std::nullopt;
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = written;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    CloseHandle(written);
    if (!started) {
        CloseHandle(output);
        ADD_FAILURE() << "cannot start open_url.exe (" << GetLastError() << ")";
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(output, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(output);
    EXPECT_TRUE(ended) << "the opener did not end";
    EXPECT_EQ(status, 0u);
    if (!ended || status != 0 || text.empty() || text.back() != '\n') return std::nullopt;
    text.pop_back();
    return text;
}

// A folder `length` characters long below launcher-files, made if need be.
std::string FolderOfLength(std::size_t length) {
    std::string folder = Files() + "\\long";
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    while (folder.size() < length) {
        folder += "\\" + std::string(std::min<std::size_t>(80, length - folder.size() - 1), 'f');
        CreateDirectoryW(Wide(folder).c_str(), nullptr);
    }
    return folder;
}

// The handler runs in the folder of the program that asked, here and in a program whose path
// is longer than MAX_PATH, which GetModuleFileNameW cuts short in a buffer of that size. One
// test for both: they share the handler's log.
TEST(HomePageOpenerTest, HandsTheAddressToTheHandlerInTheProgramFolder) {
    const std::string handler = Files() + "\\handler\\recorder.exe";
    const std::string address = "https://kespiro.example/quorvane/?from=about";
    {
        SCOPED_TRACE("this program");
        ForgetRuns(handler);
        // Somewhere else, so the handler's folder shows the opener chose it.
        std::wstring before(MAX_PATH, L'\0');
        before.resize(GetCurrentDirectoryW(MAX_PATH, before.data()));
        ASSERT_TRUE(SetCurrentDirectoryW(Wide(Files() + "\\empty folder").c_str()));
        HomePageOpener().Open(nullptr, address);
        SetCurrentDirectoryW(before.c_str());

        std::optional<Recorded> run = WaitForRun(handler);
        ASSERT_TRUE(run) << "the https handler did not run";
        EXPECT_NE(run->commandLine.find(address), std::string::npos) << run->commandLine;
        EXPECT_EQ(run->folder, ProgramFolder());
    }
    {
        SCOPED_TRACE("a program path longer than MAX_PATH");
        // The folder itself stays short enough to be a working folder.
        const std::string folder = FolderOfLength(MAX_PATH - 10);
        const std::string program = folder + "\\open_url.exe";
        ASSERT_GE(program.size(), static_cast<std::size_t>(MAX_PATH));
        ForgetRuns(handler);
        EXPECT_EQ(OpenerFolder(program, address), folder);
        std::optional<Recorded> run = WaitForRun(handler);
        ASSERT_TRUE(run) << "the https handler did not run";
        EXPECT_NE(run->commandLine.find(address), std::string::npos) << run->commandLine;
        EXPECT_EQ(run->folder, folder);
    }
}

// The folder the opener finds, for paths a program cannot start from here.
TEST(HomePageOpenerTest, FindsTheProgramFolderOfAnyPath) {
    const std::string longFolder = Files() + "\\" + std::string(300, 'f');
    const std::pair<std::string, std::string> cases[] = {
        {longFolder + "\\open_url.exe", longFolder},
        // "Z:" alone would be the drive's working folder, not its root.
        {Drive() + "\\open_url.exe", Drive() + "\\"},
    };
    for (const auto& [program, folder] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(OpenerFolder(program, ""), folder);
    }
}

// --- SystemLibrary -----------------------------------------------------------------------

struct LibraryCase {
    const char* name;
    const wchar_t* dll;
    const char* function;
    bool found;
};

std::ostream& operator<<(std::ostream& out, const LibraryCase& c) { return out << c.name; }

const LibraryCase kLibraryCases[] = {
    {"ShellExecute", L"shell32.dll", "ShellExecuteW", true},
    {"RegistryRead", L"advapi32.dll", "RegQueryValueExA", true},
    {"NoSuchFunction", L"advapi32.dll", "RegNoSuchFunctionA", false},
    {"NoSuchLibrary", L"quorvane-no-such-library.dll", "ShellExecuteW", false},
};

class SystemLibraryTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(SystemLibraryTest, FindsTheSystemDllsOwnFunction) {
    const LibraryCase& c = GetParam();
    const FARPROC found = SystemLibrary::Address(c.dll, c.function);
    if (!c.found) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    // Now mapped, and the address is the DLL's own export.
    HMODULE module = GetModuleHandleW(c.dll);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(found, GetProcAddress(module, c.function));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemLibraryTest, testing::ValuesIn(kLibraryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
