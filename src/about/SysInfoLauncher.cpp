#include "SysInfoLauncher.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "KeyCloser.h"

namespace quorvane {

SysInfoLauncher::SysInfoLauncher(Registry& registry, ProgramStarter& starter, FileTest& files,
                                 ShowMessage showMessage)
    : registry_(registry), starter_(starter), files_(files), showMessage_(std::move(showMessage)) {}

void SysInfoLauncher::StartSysInfo() {
    try {
        std::int32_t root = kLocalMachine;
        std::string key = kToolKey;
        std::string name = kToolValue;
        std::string path;
        bool found = GetKeyValue(root, key, name, path);
        if (!found) {
            key = kToolFolderKey;
            name = kToolFolderValue;
            if (GetKeyValue(root, key, name, path)) {
                path += kToolFile;
                found = files_.IsPlainFile(path);
            }
        }
        // The path is handed to the starter as one file name, never to a shell to parse: a folder
        // with spaces, quotes or ";" in it still names the one program.
        if (found && starter_.Start(path)) return;
    } catch (...) {
        // Any failure on the way means the same to the player.
    }
    showMessage_(kUnavailableText, kUnavailableTitle);
}

bool SysInfoLauncher::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName,
                                  std::string& SubKeyRef, std::string& KeyVal) {
    KeyCloser key(registry_);
    bool read = false;
    std::optional<std::string> path = registry_.ToAnsi(KeyName);
    // Read access only. Asking for all access, as such lookups often do, also asks to write, which
    // HKEY_LOCAL_MACHINE refuses to anyone but an administrator: the tool would not be found.
    if (path && registry_.OpenKey(KeyRoot, *path, kKeyRead, key.Key()) == Registry::kSuccess) {
        read = ReadValue(key.Key(), SubKeyRef, KeyVal);
    }
    if (!read) KeyVal.clear();
    return read;
}

bool SysInfoLauncher::ReadValue(Registry::Handle key, const std::string& name, std::string& value) {
    std::optional<std::string> ansiName = registry_.ToAnsi(name);
    if (!ansiName) return false;
    std::array<std::uint8_t, kBufferSize> buffer{};
    std::uint32_t size = kBufferSize;
    std::uint32_t type = 0;
    if (registry_.QueryValue(key, *ansiName, type, buffer.data(), size) != Registry::kSuccess) {
        return false;
    }
    // The size is the registry's word, and one that claims more than the buffer holds would have
    // the text taken from past its end: only what the buffer holds counts.
    std::size_t stored = std::min<std::size_t>(size, buffer.size());

    if (type == Registry::kTypeText) {
        std::size_t length = stored;
        if (length > 0 && buffer[length - 1] == 0) --length;
        value = registry_.FromAnsi(std::string(buffer.begin(), buffer.begin() + length));
    } else if (type == Registry::kTypeNumber) {
        // The decimal text of the little-endian number. The routine this lookup comes from gave
        // "&h" and the hex of each byte, last first, without leading zeros: no number at all,
        // 0x100 and 0x10 read alike. Nothing reads a number, so it is given plainly.
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(stored, 4); ++i) {
            number |= static_cast<std::uint32_t>(buffer[i]) << (8 * i);
        }
        value = std::to_string(number);
    }
    return true;
}

}  // namespace quorvane
