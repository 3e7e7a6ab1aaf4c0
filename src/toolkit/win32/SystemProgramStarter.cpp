#include "SystemProgramStarter.h"

#include <windows.h>

#include <optional>
#include <string>

#include "WideText.h"

namespace quorvane {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "X:\..." or "\\server\share\...". CreateProcessW would take anything else, "tool.exe",
// "C:tool.exe" or "\tool.exe", from the working folder or the current drive.
bool IsFullPath(const std::wstring& path) {
    if (path.size() >= 3 &&
        ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'))) {
        return path[1] == L':' && IsSeparator(path[2]);
    }
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return false;
    // Server and share, each one name, then the path on the share.
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {
        std::size_t end = at;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        if (end == at || end == path.size()) return false;
        at = end + 1;
    }
    return at < path.size();
}

}  // namespace

bool SystemProgramStarter::Start(const std::string& path) {
    const std::optional<std::wstring> wide = WideText::FromUtf8(path);
    if (!wide || !IsFullPath(*wide)) return false;
    const std::wstring& application = *wide;
    // A quote or NUL cannot be part of a file name and would break the command line.
    if (application.find_first_of(std::wstring(L"\"\0", 2)) != std::wstring::npos) return false;

    // The program name is given on its own, so a path with spaces can never be read as
    // "C:\Program.exe" plus arguments; the command line only repeats it, quoted.
    std::wstring commandLine = L"\"" + application + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // Lets the new program's window take the focus from ours.
    AllowSetForegroundWindow(process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace quorvane
