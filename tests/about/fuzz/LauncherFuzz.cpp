// Feeds GetKeyValue and StartSysInfo values of any type, size and content, from an honest
// registry and from one that misreports sizes, and checks the results against the rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FileTest.h"
#include "MemoryRegistry.h"
#include "ProgramStarter.h"
#include "SysInfoLauncher.h"

namespace {

using quorvane::MemoryRegistry;
using quorvane::SysInfoLauncher;

// Notes the paths it is asked to start and runs nothing. The fixed answer lets the fuzz input
// choose whether a start succeeds.
class AnyStarter : public quorvane::ProgramStarter {
public:
    explicit AnyStarter(bool succeed) : succeed_(succeed) {}
    bool Start(const std::string& path) override {
        paths.push_back(path);
        return succeed_;
    }
    std::vector<std::string> paths;

private:
    bool succeed_;
};

// Ignores the path, so one flag decides whether the tool's file is found, whatever text the
// registry value held.
class AnyFiles : public quorvane::FileTest {
public:
    explicit AnyFiles(bool exists) : exists_(exists) {}
    bool IsPlainFile(const std::string&) override { return exists_; }

private:
    bool exists_;
};

// Aborting turns a broken rule into a crash, which is how libFuzzer notices and keeps the input
// that caused it.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// What GetKeyValue must give for a value, worked out the long way.
struct Expected {
    bool ok;
    std::string value;
};

Expected Expect(const MemoryRegistry::Value& v, const std::string& before) {
    constexpr std::size_t kBuffer = SysInfoLauncher::kBufferSize;
    // A value too long for the buffer fails and empties the result, but only when its size is told
    // truthfully: 1025 bytes end here, 1024 go on. With a misreported size the bytes are cut to
    // the buffer instead.
    if (!v.reportedSize && v.bytes.size() > kBuffer) return {false, ""};
    std::string buffer(kBuffer, '\0');
    std::copy_n(v.bytes.begin(), std::min(v.bytes.size(), kBuffer), buffer.begin());
    // The claimed size counts even when fewer bytes exist, and the zeros in the buffer fill the
    // gap: "ab" reported as 5 bytes counts as "ab" and three NULs.
    std::size_t counted = v.reportedSize ? *v.reportedSize : v.bytes.size();
    counted = std::min(counted, kBuffer);
    if (v.type == 1) {
        std::string text = buffer.substr(0, counted);
        // One closing NUL is dropped, no more, so that same "ab" ends up with two NULs still in
        // the text.
        if (!text.empty() && text.back() == '\0') text.pop_back();
        return {true, text};
    }
    if (v.type == 4) {
        std::uint64_t number = 0;
        // The number is little-endian and may be short: bytes 01 02 give 1 + 2 * 256 = 513.
        // Without the cast to unsigned char, a byte of 0x80 or above could count as negative.
        for (std::size_t i = 0; i < std::min<std::size_t>(counted, 4); ++i) {
            number += static_cast<std::uint64_t>(static_cast<unsigned char>(buffer[i])) << (8 * i);
        }
        return {true, std::to_string(number)};
    }
    // Other types succeed and leave the caller's string as it was.
    return {true, before};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    MemoryRegistry::Value value;
    // Types 1 and 4 get a choice of their own, since a random 32-bit type would hardly ever hit
    // them.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            value.type = 1;
            break;
        case 1:
            value.type = 4;
            break;
        default:
            value.type = in.ConsumeIntegral<std::uint32_t>();
    }
    if (in.ConsumeBool()) value.reportedSize = in.ConsumeIntegral<std::uint32_t>();
    bool viaFolder = in.ConsumeBool();
    bool fileExists = in.ConsumeBool();
    bool startWorks = in.ConsumeBool();
    std::string before = in.ConsumeRandomLengthString(16);
    // Often past the buffer's 1024 bytes.
    value.bytes = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 2100));

    {
        MemoryRegistry registry;
        registry.SetValue(SysInfoLauncher::kLocalMachine, "K", "V", value);
        AnyStarter starter(true);
        AnyFiles files(true);
        SysInfoLauncher launcher(registry, starter, files, [](auto&, auto&) {});
        std::int32_t root = SysInfoLauncher::kLocalMachine;
        std::string key = "K";
        std::string name = "V";
        std::string got = before;
        bool ok = launcher.GetKeyValue(root, key, name, got);
        Expected want = Expect(value, before);
        Check(ok == want.ok, "result");
        Check(got == want.value, "value");
        Check(registry.OpenKeys() == 0, "key left open");
    }

    MemoryRegistry registry;
    const char* key = viaFolder ? SysInfoLauncher::kToolFolderKey : SysInfoLauncher::kToolKey;
    const char* name = viaFolder ? SysInfoLauncher::kToolFolderValue : SysInfoLauncher::kToolValue;
    registry.SetValue(SysInfoLauncher::kLocalMachine, key, name, value);
    AnyStarter starter(startWorks);
    AnyFiles files(fileExists);
    int messages = 0;
    SysInfoLauncher launcher(registry, starter, files, [&](auto&, auto&) { ++messages; });
    launcher.StartSysInfo();
    // A path handed to the starter is not enough: when the start itself fails, the user must still
    // get exactly one message.
    bool started = !starter.paths.empty() && startWorks;
    Check(messages == (started ? 0 : 1), "message unless started");
    Check(starter.paths.size() <= 1, "started twice");
    Check(registry.OpenKeys() == 0, "key left open");
    return 0;
}
