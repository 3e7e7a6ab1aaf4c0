/*
 * Runs SysInfoLauncher against an in-memory registry, a fake starter and a fake file test, and
 * checks both the results and the calls made on the way. One table drives StartSysInfo, from
 * seeded registry values to the path started or the message shown. A second drives GetKeyValue,
 * from stored bytes to decoded text. The remaining tests cover missing keys and values, names that
 * pass through a code page, the default value, and the platform's registry off Windows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FileTest.h"
#include "MemoryRegistry.h"
#include "PlatformRegistry.h"
#include "ProgramStarter.h"
#include "SysInfoLauncher.h"

namespace quorvane {
namespace {

using Value = MemoryRegistry::Value;

// The message's bytes spelled out, so a source file read in the wrong encoding shows up.
const std::string kMessageText =
    "\xE7\x8F\xBE\xE6\x99\x82\xE7\x82\xB9\xE3\x81\xA7\xE3\x81\xAF\xEF\xBD\xBC\xEF\xBD\xBD\xEF\xBE"
    "\x83\xEF\xBE\x91\xE6\x83\x85\xE5\xA0\xB1\xE3\x82\x92\xE4\xBD\xBF\xE7\x94\xA8\xE3\x81\xA7\xE3"
    "\x81\x8D\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93";
const std::string kMessageTitle = "Project1";
// HKEY_LOCAL_MACHINE as Windows' headers define it, truncated to 32 bits.
constexpr std::int32_t kHklm = -2147483646;

// The launcher looks here first, for a PATH value with the tool's whole path. kFolderKey comes
// second; its MSINFO value names a folder, to which the launcher adds the file name.
const std::string kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

class FakeStarter : public ProgramStarter {
public:
    enum class Mode { Succeed, Fail, Throw };

    bool Start(const std::string& path) override {
        // Recorded before the outcome is decided, so a start that fails or throws still shows in
        // the list.
        paths.push_back(path);
        if (mode == Mode::Throw) throw std::runtime_error("cannot start");
        // Like the real starters, nothing starts from an empty path.
        return mode == Mode::Succeed && !path.empty();
    }

    Mode mode = Mode::Succeed;
    std::vector<std::string> paths;
};

class FakeFiles : public FileTest {
public:
    bool IsPlainFile(const std::string& path) override {
        asked.push_back(path);
        if (throws) throw std::runtime_error("file test broke");
        // Paths are compared exactly, case included, unlike registry names.
        return files.count(path) != 0;
    }

    std::set<std::string> files;
    bool throws = false;
    std::vector<std::string> asked;
};

// Runs out of memory while reading a value.
class ThrowingRegistry : public MemoryRegistry {
public:
    // Overrides the recording version, so Queries() stays empty here, while opens and closes are
    // still logged by the base class.
    std::int32_t QueryValue(Handle, const std::string&, std::uint32_t&, std::uint8_t*,
                            std::uint32_t&) override {
        throw std::bad_alloc();
    }
};

struct Message {
    std::string text;
    std::string title;
};

struct Seed {
    std::string key;
    std::string name;
    Value value;
};

// The defaults seed nothing and expect no calls and no message, so a case names just the fields
// that differ.
struct StartCase {
    const char* name = "";
    std::vector<Seed> seeds{};
    std::set<std::string> files{};
    FakeStarter::Mode starter = FakeStarter::Mode::Succeed;
    bool filesThrow = false;
    bool registryThrows = false;
    // Expected:
    std::vector<std::string> opened{};
    // Paths handed to the starter, whether or not the start succeeded.
    std::vector<std::string> started{};
    bool message = false;
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

// Constants in one source file are built in the order they are defined, so the key strings copied
// here must stay above the seeds, and the seeds above the case table.
const Seed kToolPath{kToolKey, "PATH", Value::Text("C:\\Tools\\msinfo32.exe")};
const Seed kToolFolder{kFolderKey, "MSINFO", Value::Text("C:\\Shared Tools\\MSINFO")};
// The seeded folder, a backslash and the file name in capitals, exactly as the launcher must join
// them.
const std::string kToolInFolder = "C:\\Shared Tools\\MSINFO\\MSINFO32.EXE";

// The second key is opened when the first is missing or lacks PATH, not when a start fails:
// StartFails and StartThrows open kToolKey alone and go straight to the message. The file test
// guards just the folder route, so FirstKeyWins starts its tool although that path is not among
// the files.
const StartCase kStartCases[] = {
    {.name = "FirstKeyWins",
     .seeds = {kToolPath, kToolFolder},
     .files = {kToolInFolder},
     .opened = {kToolKey},
     .started = {"C:\\Tools\\msinfo32.exe"}},
    {.name = "SecondKeyWithFile",
     .seeds = {kToolFolder},
     .files = {kToolInFolder},
     .opened = {kToolKey, kFolderKey},
     .started = {kToolInFolder}},
    {.name = "SecondKeyWithoutFile",
     .seeds = {kToolFolder},
     .opened = {kToolKey, kFolderKey},
     .message = true},
    {.name = "FirstKeyWithoutValue",
     .seeds = {{kToolKey, "OTHER", Value::Text("C:\\x.exe")}, kToolFolder},
     .files = {kToolInFolder},
     .opened = {kToolKey, kFolderKey},
     .started = {kToolInFolder}},
    {.name = "NoKeys", .opened = {kToolKey, kFolderKey}, .message = true},
    // A value of another type reads as success but leaves the path empty.
    {.name = "FirstKeyOtherType",
     .seeds = {{kToolKey, "PATH", Value::Raw(3, "C:\\x.exe")}, kToolFolder},
     .files = {kToolInFolder},
     .opened = {kToolKey},
     .started = {""},
     .message = true},
    {.name = "StartFails",
     .seeds = {kToolPath},
     .starter = FakeStarter::Mode::Fail,
     .opened = {kToolKey},
     .started = {"C:\\Tools\\msinfo32.exe"},
     .message = true},
    {.name = "StartThrows",
     .seeds = {kToolPath},
     .starter = FakeStarter::Mode::Throw,
     .opened = {kToolKey},
     .started = {"C:\\Tools\\msinfo32.exe"},
     .message = true},
    {.name = "FileTestThrows",
     .seeds = {kToolFolder},
     .files = {kToolInFolder},
     .filesThrow = true,
     .opened = {kToolKey, kFolderKey},
     .message = true},
    {.name = "RegistryThrows",
     .seeds = {kToolPath},
     .registryThrows = true,
     .opened = {kToolKey},
     .message = true},
};

class StartSysInfoTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartSysInfoTest, StartsTheToolOrSaysWhyNot) {
    const StartCase& c = GetParam();
    ThrowingRegistry throwing;
    MemoryRegistry plain;
    // Seeding and call records come from the shared base class, so the rest of the test need not
    // know which registry it has; QueryValue is virtual and throws through this reference too.
    MemoryRegistry& registry = c.registryThrows ? throwing : plain;
    for (const Seed& seed : c.seeds) registry.SetValue(kHklm, seed.key, seed.name, seed.value);
    FakeStarter starter;
    starter.mode = c.starter;
    FakeFiles files;
    files.files = c.files;
    files.throws = c.filesThrow;
    std::vector<Message> messages;

    SysInfoLauncher launcher(registry, starter, files,
                             [&](const std::string& text, const std::string& title) {
                                 messages.push_back({text, title});
                             });
    // Some cases throw from the starter, the file test or the registry; the launcher has to turn
    // that into a message and let nothing escape.
    ASSERT_NO_THROW(launcher.StartSysInfo());

    std::vector<std::string> opened;
    for (const MemoryRegistry::OpenCall& open : registry.Opens()) {
        opened.push_back(open.path);
        EXPECT_EQ(open.root, kHklm);
        EXPECT_EQ(open.access, 0x20019u);
    }
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(starter.paths, c.started);
    if (c.message) {
        // Stops the test here if the count is wrong, since indexing an empty vector would be
        // undefined.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kMessageText);
        EXPECT_EQ(messages[0].title, kMessageTitle);
    } else {
        EXPECT_TRUE(messages.empty());
    }
    // Every key opened was closed, also when reading it threw.
    EXPECT_EQ(registry.OpenKeys(), 0u);
    // A failed open is closed as well, with handle 0, so the counts agree even in NoKeys: two
    // opens, two closes.
    EXPECT_EQ(registry.Closes().size(), registry.Opens().size());
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StartSysInfoTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ok is what GetKeyValue must return and want is the text it must leave in a string that held
// "before".
struct ValueCase {
    const char* name;
    Value value;
    bool ok;
    std::string want;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

// Works on its own copy and leaves the stored bytes alone, so just the size told to the reader is
// false.
Value Lying(Value value, std::uint32_t reportedSize) {
    value.reportedSize = reportedSize;
    return value;
}

using namespace std::string_literals;

// Type 1 is read as text and loses at most one NUL at the end; type 4 becomes an unsigned decimal,
// so 02 01 gives 2 + 1 * 256 = 258. Other types succeed and leave the string alone. In
// LyingSizeClamped, 5000 is cut to the 1024-byte buffer, and dropping the last NUL leaves 1023
// bytes: "abc" and 1020 zeros. NumberOnlyCountedBytes stops after 2 bytes; all 4 would give
// 327938. The s suffix keeps NULs at which a plain literal would end.
const ValueCase kValueCases[] = {
    {"TextWithNul", Value::Text("C:\\a b\\x.exe"), true, "C:\\a b\\x.exe"},
    {"TextWithoutNul", Value::Raw(1, "abc"), true, "abc"},
    {"OnlyOneNulDropped", Value::Raw(1, "abc\0\0"s), true, "abc\0"s},
    {"InnerNulKept", Value::Raw(1, "a\0b\0"s), true, "a\0b"s},
    {"OnlyNul", Value::Raw(1, "\0"s), true, ""},
    {"SizeZero", Value::Raw(1, ""), true, ""},
    {"FullBufferWithNul", Value::Raw(1, std::string(1023, 'x') + '\0'), true,
     std::string(1023, 'x')},
    {"FullBufferWithoutNul", Value::Raw(1, std::string(1024, 'x')), true, std::string(1024, 'x')},
    {"TooBigForBuffer", Value::Raw(1, std::string(1025, 'x')), false, ""},
    // The whole buffer counts, and its last NUL goes.
    {"LyingSizeClamped", Lying(Value::Text("abc"), 5000), true, "abc" + std::string(1020, '\0')},
    {"LyingSizeZero", Lying(Value::Text("abc"), 0), true, ""},
    {"Number", Value::Number(258), true, "258"},
    {"NumberZero", Value::Number(0), true, "0"},
    {"NumberWithZeroDigits", Value::Number(0x10000000), true, "268435456"},
    {"NumberLargest", Value::Number(0xFFFFFFFF), true, "4294967295"},
    // Fewer than 4 bytes are the low bytes of the number.
    {"NumberTwoBytes", Value::Raw(4, "\x02\x01"), true, "258"},
    {"NumberOneByte", Value::Raw(4, "\x05"), true, "5"},
    {"NumberNoBytes", Value::Raw(4, ""), true, "0"},
    {"NumberExtraBytesIgnored", Value::Raw(4, "\x02\x01\x00\x00\xFF"s), true, "258"},
    {"NumberOnlyCountedBytes", Lying(Value::Raw(4, "\x02\x01\x05\x00"s), 2), true, "258"},
    {"BinaryLeavesText", Value::Raw(3, "\x01\x02"), true, "before"},
    {"ExpandTextLeavesText", Value::Raw(2, "%WINDIR%\0"s), true, "before"},
    {"MultiTextLeavesText", Value::Raw(7, "a\0b\0\0"s), true, "before"},
};

class GetKeyValueTest : public testing::TestWithParam<ValueCase> {
protected:
    // Reads one fixed value through a fresh launcher. The text passed in value matters: it lets a
    // test tell a string that was emptied from one left alone.
    bool Read(MemoryRegistry& registry, std::string& value) {
        std::int32_t root = kHklm;
        std::string key = "SOFTWARE\\Test";
        std::string name = "Value";
        SysInfoLauncher launcher(registry, starter_, files_, [](auto&, auto&) {});
        return launcher.GetKeyValue(root, key, name, value);
    }

    FakeStarter starter_;
    FakeFiles files_;
};

TEST_P(GetKeyValueTest, DecodesTheValue) {
    const ValueCase& c = GetParam();
    MemoryRegistry registry;
    registry.SetValue(kHklm, "SOFTWARE\\Test", "Value", c.value);
    std::string value = "before";
    EXPECT_EQ(Read(registry, value), c.ok);
    EXPECT_EQ(value, c.want);

    // One query with room for 1024 bytes has to do: a value that is too big fails without a second
    // try in a larger buffer.
    ASSERT_EQ(registry.Queries().size(), 1u);
    EXPECT_EQ(registry.Queries()[0].capacity, 1024u);
    ASSERT_EQ(registry.Opens().size(), 1u);
    // Comparing the whole list also catches a handle closed twice.
    EXPECT_EQ(registry.Closes(), std::vector<Registry::Handle>{registry.Opens()[0].key});
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives the plain tests a suite of their own, apart from the one repeated for every ValueCase.
// They can use Read but not GetParam, which has no value outside a parameterized test.
class GetKeyValueFailureTest : public GetKeyValueTest {};

TEST_F(GetKeyValueFailureTest, MissingKeyClosesHandleZero) {
    MemoryRegistry registry;
    std::string value = "before";
    EXPECT_FALSE(Read(registry, value));
    EXPECT_EQ(value, "");
    ASSERT_EQ(registry.Opens().size(), 1u);
    EXPECT_EQ(registry.Opens()[0].access, 0x20019u);
    EXPECT_TRUE(registry.Queries().empty());
    // The failed open leaves the handle at 0, and the launcher closes it without looking at the
    // result. A change that skips this close would break the expectation.
    EXPECT_EQ(registry.Closes(), std::vector<Registry::Handle>{0});
}

TEST_F(GetKeyValueFailureTest, MissingValueClosesTheOpenedKey) {
    MemoryRegistry registry;
    // The key is stored in another case than Read asks for, so the open succeeds through case
    // folding and the value alone is missing.
    registry.SetValue(kHklm, "software\\TEST", "Other", Value::Text("x"));
    std::string value = "before";
    EXPECT_FALSE(Read(registry, value));
    // Failure empties the string, whereas a value of an unsupported type counts as success and
    // keeps it.
    EXPECT_EQ(value, "");
    ASSERT_EQ(registry.Opens().size(), 1u);
    EXPECT_EQ(registry.Opens()[0].result, 0);
    EXPECT_NE(registry.Opens()[0].key, 0u);
    EXPECT_EQ(registry.Closes(), std::vector<Registry::Handle>{registry.Opens()[0].key});
    EXPECT_EQ(registry.OpenKeys(), 0u);
}

// Stands for a registry in Latin-1, to show names and texts cross the seam's conversions.
class Latin1Registry : public MemoryRegistry {
public:
    std::optional<std::string> ToAnsi(const std::string& utf8) override {
        std::string ansi;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                ansi += static_cast<char>(c);
            } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
                // Lead bytes C2 and C3 cover U+0080 to U+00FF, the part of Latin-1 beyond ASCII.
                // For é, C3 A9: the low two bits of C3 give C0, the low six of A9 give 29,
                // together E9. The increment consumes the second byte, which would otherwise be
                // taken for a lead byte.
                ansi += static_cast<char>(((c & 0x03) << 6) | (utf8[++i] & 0x3F));
            } else {
                // A character past U+00FF, or a sequence cut off at the end, rejects the whole
                // text, so no shortened name can match some other key.
                return std::nullopt;
            }
        }
        return ansi;
    }
    std::string FromAnsi(const std::string& ansi) override {
        std::string utf8;
        for (char ch : ansi) {
            // Where char is signed, E9 would be negative and pass for ASCII in the test below.
            unsigned char c = static_cast<unsigned char>(ch);
            if (c < 0x80) {
                utf8 += ch;
            } else {
                // The reverse split: E8 has top bits 3 and low bits 28, giving C3 A8, which is è.
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return utf8;
    }
};

TEST(GetKeyValueAnsiTest, NamesAndTextGoThroughTheCodePage) {
    Latin1Registry registry;
    // Seeded as Latin-1 bytes because names reach the map after conversion. Folding changes just A
    // to Z, so E9 stays as it is.
    registry.SetValue(kHklm, "SOFTWARE\\Caf\xE9", "N\xE9", Value::Text("cr\xE8me"));
    FakeStarter starter;
    FakeFiles files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});

    std::int32_t root = kHklm;
    // The launcher is given UTF-8, so the compiler must read and store these literals as UTF-8.
    std::string key = "SOFTWARE\\Café";
    std::string name = "Né";
    std::string value;
    EXPECT_TRUE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "crème");

    // A key name the code page cannot hold opens nothing.
    key = "SOFTWARE\\現";
    value = "before";
    EXPECT_FALSE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "");
    // Still the open from the first read: the name is converted before the registry is asked.
    EXPECT_EQ(registry.Opens().size(), 1u);
    EXPECT_EQ(registry.OpenKeys(), 0u);

    // A value name it cannot hold reads nothing, and the key it opened is closed.
    key = "SOFTWARE\\Café";
    name = "現";
    value = "before";
    EXPECT_FALSE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "");
    ASSERT_EQ(registry.Opens().size(), 2u);
    EXPECT_EQ(registry.Opens()[1].result, Registry::kSuccess);
    // Unchanged since the first read, because the value name fails to convert before any query is
    // made.
    EXPECT_EQ(registry.Queries().size(), 1u);
    EXPECT_EQ(registry.Closes().back(), registry.Opens()[1].key);
    EXPECT_EQ(registry.OpenKeys(), 0u);
}

TEST(GetKeyValueNameTest, EmptyNameReadsTheDefaultValue) {
    MemoryRegistry registry;
    registry.SetValue(kHklm, "SOFTWARE\\Test", "", Value::Text("default"));
    // A named value beside the default shows that the empty name is looked up as it stands.
    registry.SetValue(kHklm, "SOFTWARE\\Test", "Value", Value::Text("named"));
    FakeStarter starter;
    FakeFiles files;
    SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
    std::int32_t root = kHklm;
    std::string key = "SOFTWARE\\Test";
    std::string name;
    std::string value;
    EXPECT_TRUE(launcher.GetKeyValue(root, key, name, value));
    EXPECT_EQ(value, "default");
    ASSERT_EQ(registry.Queries().size(), 1u);
    EXPECT_EQ(registry.Queries()[0].name, "");
}

#ifndef _WIN32
// Off Windows there is no registry: every key is missing, and nothing is kept of the calls.
TEST(PlatformRegistryTest, HasNoKeysOffWindows) {
    std::unique_ptr<Registry> registry = MakePlatformRegistry();
    EXPECT_EQ(dynamic_cast<MemoryRegistry*>(registry.get()), nullptr)
        << "the recording test registry is not for the game";
    for (const std::string& path : {kToolKey, kFolderKey, std::string()}) {
        Registry::Handle key = 0;
        EXPECT_EQ(registry->OpenKey(kHklm, path, Registry::kKeyRead, key), Registry::kFileNotFound);
        // The handle must keep its initial 0 when the open fails, as MissingKeyClosesHandleZero
        // relies on in the test registry.
        EXPECT_EQ(key, 0u);
    }
    std::uint8_t data[4] = {};
    std::uint32_t type = 0;
    std::uint32_t size = sizeof data;
    // Any failure code will do here; the handle was not opened.
    EXPECT_NE(registry->QueryValue(0, "PATH", type, data, size), Registry::kSuccess);
}

// Without a system registry the tool is never found, and the player is told so.
TEST(PlatformRegistryTest, FindsNoToolOffWindows) {
    std::unique_ptr<Registry> registry = MakePlatformRegistry();
    FakeStarter starter;
    FakeFiles files;
    std::vector<Message> messages;
    SysInfoLauncher launcher(*registry, starter, files,
                             [&](const std::string& text, const std::string& title) {
                                 messages.push_back({text, title});
                             });
    launcher.StartSysInfo();
    // The fake starter succeeds by default and records before deciding, so an empty list means it
    // was not called at all.
    EXPECT_TRUE(starter.paths.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kMessageText);
}
#endif

}  // namespace
}  // namespace quorvane
