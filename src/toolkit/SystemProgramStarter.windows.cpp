#include "SystemProgramStarter.h"

#include <windows.h>

#include <optional>
#include <string>

#include "WideText.h"

namespace quorvane {

bool SystemProgramStarter::Start(const std::string& path) {
    const std::optional<std::wstring> wide = WideText::FromUtf8(path);
    if (!wide || wide->empty()) return false;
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
