// What the installer and the uninstaller call through NSIS's System plugin, where NSIS alone
// falls short: the game's font rule for their pages and message boxes, and the games that run
// from one folder. Every call is made with ?u, so the DLL is unloaded after it and the plugins
// folder can go; the fonts it makes live on with the windows that use them.
#include <windows.h>
// Needs the types windows.h brings.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "DialogFont.h"

// As in the game: no demangled message on a terminate, which would bring the demangler in.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace {

using quorvane::DialogFont;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<HWND> Tree(HWND root) {
    std::vector<HWND> windows{root};
    EnumChildWindows(
        root,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

LOGFONTW FontOf(HWND window) {
    LOGFONTW face{};
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (!font || !GetObjectW(font, sizeof face, &face))
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    return face;
}

// Each window of the tree in the first face that has every character of all their texts and
// of `captions`, at the size and weight it had: NSIS's Japanese pages ask for a face that an
// English Windows or Wine prefix lacks, and it would show their captions as boxes.
void FitTree(HWND root, const std::wstring& captions) {
    const std::vector<HWND> windows = Tree(root);
    std::wstring texts = captions;
    for (HWND window : windows) {
        // A picture's static holds its resource's number behind U+FFFF, not text.
        const std::wstring text = TextOf(window);
        if (text.empty() || text[0] != L'\xFFFF') texts += text;
    }
    const std::optional<std::wstring> face = DialogFont::FaceFor(FontOf(root), texts);
    if (!face || face->empty()) return;
    for (HWND window : windows) {
        LOGFONTW font = FontOf(window);
        if (face->compare(font.lfFaceName) == 0) continue;
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
        face->copy(font.lfFaceName, LF_FACESIZE - 1);
        font.lfCharSet = SHIFTJIS_CHARSET;
        if (HFONT made = CreateFontIndirectW(&font))
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    }
}

// The message box: text, then the buttons on the right, each "ID:caption" of `buttons`, one a
// line; Esc gives the last.
struct Box {
    std::wstring text;
    std::vector<std::pair<int, std::wstring>> buttons;
    HFONT font = nullptr;
};

std::vector<std::wstring> Lines(const wchar_t* text) {
    std::vector<std::wstring> lines;
    const std::wstring all = text ? text : L"";
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos) end = all.size();
        if (end > start) lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::pair<int, std::wstring>> ParseButtons(const wchar_t* lines) {
    std::vector<std::pair<int, std::wstring>> buttons;
    for (const std::wstring& line : Lines(lines)) {
        const size_t colon = line.find(L':');
        if (colon != std::wstring::npos)
            buttons.emplace_back(_wtoi(line.substr(0, colon).c_str()), line.substr(colon + 1));
    }
    return buttons;
}

SIZE Measure(HDC dc, const std::wstring& text, UINT format, int width = 0) {
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

void LayOut(HWND dialog, Box& box) {
    const int dpi = static_cast<int>(GetDpiForWindow(dialog));
    auto px = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
    std::wstring captions = box.text;
    for (const auto& button : box.buttons) captions += button.second;
    LOGFONTW chosen{};
    {
        DialogFont font(dpi, captions);
        GetObjectW(font.handle(), sizeof chosen, &chosen);
    }
    box.font = CreateFontIndirectW(&chosen);
    SetWindowTextW(dialog, TextOf(GetWindow(dialog, GW_OWNER)).c_str());

    HDC dc = GetDC(dialog);
    HGDIOBJ before = SelectObject(dc, box.font);
    const SIZE text = Measure(dc, box.text, DT_WORDBREAK | DT_NOPREFIX, px(360));
    int buttonWidth = px(75);
    for (const auto& button : box.buttons)
        buttonWidth =
            std::max<int>(buttonWidth, Measure(dc, button.second, DT_SINGLELINE).cx + px(24));
    SelectObject(dc, before);
    ReleaseDC(dialog, dc);

    const int margin = px(12), gap = px(8), buttonHeight = px(24);
    const int icon = GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi));
    const int textLeft = margin + icon + margin;
    const int buttonsWidth = static_cast<int>(box.buttons.size()) * (buttonWidth + gap) - gap;
    const int width = std::max<int>(textLeft + text.cx + margin, margin + buttonsWidth + margin);
    const int textBottom = margin + std::max<int>(text.cy, icon);
    const int height = textBottom + margin + buttonHeight + margin;

    HWND iconWindow =
        CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin,
                        icon, icon, dialog, nullptr, nullptr, nullptr);
    SendMessageW(iconWindow, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)),
                 0);
    HWND label = CreateWindowExW(
        0, L"STATIC", box.text.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, textLeft, margin,
        text.cx, text.cy, dialog, reinterpret_cast<HMENU>(0xFFFF), nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);
    int left = width - margin - buttonsWidth;
    bool first = true;
    for (const auto& [id, caption] : box.buttons) {
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button =
            CreateWindowExW(0, L"BUTTON", caption.c_str(), style, left, textBottom + margin,
                            buttonWidth, buttonHeight, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);
        if (first) SetFocus(button);
        first = false;
        left += buttonWidth + gap;
    }

    RECT outer{0, 0, width, height};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    AdjustWindowRectExForDpi(&outer, style, FALSE, 0, static_cast<UINT>(dpi));
    RECT owner{};
    HWND parent = GetWindow(dialog, GW_OWNER);
    if (!parent || !GetWindowRect(parent, &owner))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    SetWindowPos(dialog, nullptr, (owner.left + owner.right - w) / 2,
                 (owner.top + owner.bottom - h) / 2, w, h, SWP_NOZORDER);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            LayOut(dialog, *reinterpret_cast<Box*>(lParam));
            MessageBeep(MB_ICONEXCLAMATION);
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            if (!box || box->buttons.empty()) break;
            int id = LOWORD(wParam);
            if (id == IDCANCEL && std::none_of(box->buttons.begin(), box->buttons.end(),
                                               [](const auto& b) { return b.first == IDCANCEL; }))
                id = box->buttons.back().first;
            EndDialog(dialog, id);
            return TRUE;
        }
        case WM_DESTROY:
            if (box && box->font) DeleteObject(box->font);
            break;
    }
    return FALSE;
}

// Whether two paths name the same file, by its volume and index: one path may be on C: and the
// other on a drive letter Wine maps to the same folder.
struct FileId {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const wchar_t* path) {
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool got = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!got) return std::nullopt;
    return FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The processes whose exe is one of the files `exes` names, one a line.
std::vector<DWORD> GamesOf(const wchar_t* exes) {
    std::vector<FileId> wanted;
    for (const std::wstring& path : Lines(exes))
        if (auto file = IdOf(path.c_str())) wanted.push_back(*file);
    std::vector<DWORD> found;
    if (wanted.empty()) return found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;
        wchar_t image[MAX_PATH * 4];
        DWORD size = static_cast<DWORD>(std::size(image));
        const bool named = QueryFullProcessImageNameW(process, 0, image, &size);
        CloseHandle(process);
        if (!named) continue;
        const std::optional<FileId> file = IdOf(image);
        if (file && std::find(wanted.begin(), wanted.end(), *file) != wanted.end())
            found.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return found;
}

}  // namespace

extern "C" {

// Gives the window and every window in it the game's font rule; `captions` are the texts its
// controls will show later (a button's other captions), so that the face holds for them too.
__declspec(dllexport) void FitFont(HWND root, const wchar_t* captions) {
    if (root) FitTree(root, captions ? captions : L"");
}

// A modal box over `owner` with the warning icon, `text` and the buttons "ID:caption", one a
// line; returns the ID of the button pressed.
__declspec(dllexport) int Ask(HWND owner, const wchar_t* text, const wchar_t* buttons) {
    Box box{text ? text : L"", ParseButtons(buttons), nullptr};
    if (box.buttons.empty()) return 0;
    // A dialog of no controls, which the box fills in; its title is the owner's.
    struct alignas(4) {
        DLGTEMPLATE head;
        WORD menu, windowClass, title;
    } empty{};
    empty.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const INT_PTR pressed = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.head, owner,
                                                    BoxProc, reinterpret_cast<LPARAM>(&box));
    return pressed > 0 ? static_cast<int>(pressed) : box.buttons.back().first;
}

// How many processes run one of `exes` (full paths, one a line); a copy of the game that runs
// from any other folder is not counted.
__declspec(dllexport) int GamesRunning(const wchar_t* exes) {
    return static_cast<int>(GamesOf(exes).size());
}

// Asks those processes to end as their close boxes do: WM_CLOSE to each of their visible
// top-level windows. The game ends when its last window has closed.
__declspec(dllexport) void CloseGames(const wchar_t* exes) {
    const std::vector<DWORD> games = GamesOf(exes);
    if (games.empty()) return;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            const auto& ids = *reinterpret_cast<const std::vector<DWORD>*>(list);
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            if (IsWindowVisible(window) && std::find(ids.begin(), ids.end(), id) != ids.end())
                PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&games));
}

// Removes the uninstaller's copy `exe` and its folder once this process has ended: NSIS runs
// the uninstaller from such a copy in Temp and leaves the folder to the next restart, which
// may be months away. A command shell waits for the end of a pipe that only this process
// holds, which closes as it ends.
__declspec(dllexport) void RemoveWhenDone(const wchar_t* exe, const wchar_t* folder) {
    if (!exe || !folder) return;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherited, 0)) return;
    SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring systemDir(system, length);
    // Tried at once, then again a second and three seconds later (ping waits that long), as
    // the exe may stay in use a moment after the pipe has closed.
    const std::wstring remove =
        L"del /f /q \"" + std::wstring(exe) + L"\" 2>nul& rd \"" + folder + L"\" 2>nul";
    std::wstring command = L"\"" + systemDir + L"\\cmd.exe\" /d /s /c \"set /p x=& " + remove +
                           L"& ping -n 2 127.0.0.1 >nul& " + remove +
                           L"& ping -n 3 127.0.0.1 >nul& " + remove + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = read;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       systemDir.c_str(), &start, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read);
    // `write` stays open, on purpose, until the process ends.
}

}  // extern "C"
