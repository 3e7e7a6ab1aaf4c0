#include "HomePageOpener.h"

#include <windows.h>
// Need the types windows.h brings.
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "SystemLibrary.h"
#include "WideText.h"

namespace quorvane {

std::wstring HomePageOpener::ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring::size_type slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return std::wstring();
    // "X:" alone would be the drive's working folder: a root keeps its backslash.
    if (slash == 2 && path[1] == L':') ++slash;
    return path.substr(0, slash);
}

void HomePageOpener::Open(void* owner, const std::string& address) {
    const std::wstring file = WideText::FromUtf8(address).value_or(std::wstring());
    if (file.empty()) return;
    // shell32 is large and only this button needs it.
    static auto* const shellExecute =
        SystemLibrary::Find<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (!shellExecute) return;
    // The shell's handler for the address may be a COM object, which ShellExecute runs on this
    // thread: it needs an apartment, one without the old DDE. Joined at the first use rather
    // than at the start, which it would slow, and kept while the thread lives.
    thread_local const HRESULT apartment =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<void>(apartment);
    std::wstring folder = ProgramFolder();
    shellExecute(static_cast<HWND>(owner), L"Open", file.c_str(), nullptr,
                 folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
}

}  // namespace quorvane
