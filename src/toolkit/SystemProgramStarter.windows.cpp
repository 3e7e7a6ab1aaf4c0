#include "SystemProgramStarter.h"

#include <windows.h>

#include <string>

namespace quorvane {
namespace {

bool ToWide(const std::string& utf8, std::wstring& wide) {
    if (utf8.empty()) return false;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                     static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                               static_cast<int>(utf8.size()), wide.data(), length) == length;
}

}  // namespace

bool SystemProgramStarter::Start(const std::string& path) {
    std::wstring application;
    if (!ToWide(path, application)) return false;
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
