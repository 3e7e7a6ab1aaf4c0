#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "FileTest.h"
#include "ProgramStarter.h"
#include "Registry.h"
#include "ToolkitTexts.h"

namespace quorvane {

// Finds the system information tool through the registry and starts it; tells the player when
// it cannot.
class SysInfoLauncher {
public:
    using ShowMessage = std::function<void(const std::string& text, const std::string& title)>;

    static constexpr std::int32_t kLocalMachine = Registry::kLocalMachine;
    static constexpr std::uint32_t kKeyRead = Registry::kKeyRead;
    static constexpr std::uint32_t kBufferSize = 1024;
    static constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    static constexpr const char* kToolValue = "PATH";
    static constexpr const char* kToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    static constexpr const char* kToolFolderValue = "MSINFO";
    static constexpr const char* kToolFile = "\\MSINFO32.EXE";
    static constexpr const char* kUnavailableText = "現時点ではｼｽﾃﾑ情報を使用できません";
    static constexpr const char* kUnavailableTitle = texts::kProgramTitle;

    // showMessage(text, title) shows a modal box with only OK and no icon.
    SysInfoLauncher(Registry& registry, ProgramStarter& starter, FileTest& files,
                    ShowMessage showMessage);

    // Starts the tool named by the registry, or shows why not. Whatever fails inside, the
    // registry, the file test or the start, ends in the message; only an exception from
    // showMessage itself leaves.
    void StartSysInfo();

    // Reads the value SubKeyRef of the key KeyName below KeyRoot into KeyVal (UTF-8). A text
    // loses one terminating NUL; a 32-bit number becomes its decimal digits, taken from the
    // first 4 bytes stored, fewer being zero-extended; other types leave KeyVal as it was.
    // False, with KeyVal empty, when the key or value cannot be read.
    bool GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                     std::string& KeyVal);

private:
    bool ReadValue(Registry::Handle key, const std::string& name, std::string& value);

    Registry& registry_;
    ProgramStarter& starter_;
    FileTest& files_;
    ShowMessage showMessage_;
};

}  // namespace quorvane
