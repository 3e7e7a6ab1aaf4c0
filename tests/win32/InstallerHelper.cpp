// Plays the user and the game for tests/packaging/windows-installer under Wine:
//   installer_helper press [--walk] [--look] [--wizard] [--caption TEXT] ID
//       waits for a message box (a dialog with an owner, or one without buttons 1 and 3) that
//       has an enabled button ID, prints its caption and the texts in it, one a line, and
//       clicks the button, as the mouse does; --look only prints. --walk meanwhile clicks
//       button 1 of the other dialogs (次へ, 同意する, インストール...) whenever it is enabled,
//       walking through the installer's pages. --wizard: a button of the installer's own
//       window instead of a message box. --caption: only while the button has this caption.
//   installer_helper buttons FACE POINTS [CAPTION]
//       waits for the installer's window (with CAPTION on its button 1), and prints each of its
//       buttons 1 to 3 that shows: its caption, a tab, and "fits" or "cut" as the caption's text,
//       measured in the font FACE of POINTS, fits inside the button's edges or not.
//   installer_helper fonts [--box | CAPTION]
//       waits for the installer's window (with CAPTION on its button 1; --box: a message box),
//       has installer_probe.dll,
//       beside this program, read the fonts of its windows in its own process, and prints what
//       the probe wrote: each text, a tab, the face it is drawn in, a tab, and "covers" or
//       "boxes" as that face has every character of it or not.
//   installer_helper command CLASS ID
//       sends the command ID to the window of class CLASS, as its menu or a button would; for
//       the dialog class #32770, to the installer's own window, not to a message box.
//   installer_helper stubborn window|mutex|none
//       a game that will not close, until the process is ended: a window of its class that
//       ignores WM_CLOSE, as an older game without the mutex would show, or the game's mutex
//       alone, as the game holds it before its window shows; or nothing but its exe in use.
//   installer_helper lock FILE
//       holds FILE open without letting it be deleted, as another program reading it would,
//       until the process is ended; prints "ready" once it does.
//   installer_helper mutex
//       exits 0 while the game's mutex exists, else 1.
// Exits 0 when done, 1 when nothing fitting showed within a minute, 2 on wrong arguments.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WideText.h"

namespace {

std::string Utf8(const std::wstring& wide) { return quorvane::WideText::ToUtf8(wide); }

constexpr int kTicks = 600;  // of 100 ms

std::wstring TextOf(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

bool IsMessageBox(HWND dialog) {
    return GetWindow(dialog, GW_OWNER) != nullptr ||
           (GetDlgItem(dialog, 1) == nullptr && GetDlgItem(dialog, 3) == nullptr);
}

// An enabled button of an enabled dialog, which a user could click.
HWND Clickable(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button || !IsWindowEnabled(dialog) || !IsWindowVisible(button) || !IsWindowEnabled(button))
        return nullptr;
    return button;
}

// The visible dialogs on the desktop.
std::vector<HWND> Dialogs() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(hwnd, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void PrintTexts(HWND dialog, FILE* out) {
    std::fprintf(out, "%s\n", Utf8(TextOf(dialog)).c_str());
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(child);
        if (!text.empty()) std::fprintf(out, "%s\n", Utf8(text).c_str());
    }
    std::fflush(out);
}

int Press(int id, bool walk, bool look, bool wizard, const std::wstring& caption) {
    for (int tick = 0; tick < kTicks; ++tick) {
        for (HWND dialog : Dialogs()) {
            if (IsMessageBox(dialog) != wizard) {
                HWND button = Clickable(dialog, id);
                if (button && (caption.empty() || TextOf(button) == caption)) {
                    PrintTexts(dialog, stdout);
                    if (!look) SendMessageW(button, BM_CLICK, 0, 0);
                    return 0;
                }
            } else if (walk) {
                // Not waited for: the page may ask in a box of its own before it returns.
                if (HWND next = Clickable(dialog, 1))
                    SendMessageTimeoutW(next, BM_CLICK, 0, 0, SMTO_NORMAL, 1000, nullptr);
            }
        }
        Sleep(100);
    }
    std::fprintf(stderr, "installer_helper: no message box with a button %d\n", id);
    for (HWND dialog : Dialogs()) {
        std::fprintf(stderr, "-- a dialog:\n");
        PrintTexts(dialog, stderr);
    }
    return 1;
}

// The width of a button's caption as it draws it, & marking the mnemonic, in the installer's
// font: its language file's face and size, as the dialog manager makes it. Another process's
// font handle (WM_GETFONT) means nothing here.
int CaptionWidth(HWND button, const wchar_t* face, int points) {
    HDC dc = GetDC(button);
    HFONT font = CreateFontW(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                             FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(dc, font);
    std::wstring text = TextOf(button);
    RECT r{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(button, dc);
    return r.right - r.left;
}

int PrintButtons(const wchar_t* face, int points, const std::wstring& caption) {
    for (int tick = 0; tick < kTicks; ++tick) {
        for (HWND dialog : Dialogs()) {
            if (IsMessageBox(dialog) || !Clickable(dialog, 1)) continue;
            if (!caption.empty() && TextOf(GetDlgItem(dialog, 1)) != caption) continue;
            for (int id = 1; id <= 3; ++id) {
                HWND button = GetDlgItem(dialog, id);
                if (!button || !IsWindowVisible(button)) continue;
                RECT client{};
                GetClientRect(button, &client);
                // Inside the button's frame and focus rectangle.
                const int room = client.right - 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
                const int width = CaptionWidth(button, face, points);
                std::printf("%s\t%s (%d of %d px)\n", Utf8(TextOf(button)).c_str(),
                            width <= room ? "fits" : "cut", width, room);
            }
            std::fflush(stdout);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "installer_helper: no installer window\n");
    return 1;
}

int PrintFonts(bool box, const std::wstring& caption) {
    wchar_t path[MAX_PATH];
    std::wstring here(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    here = here.substr(0, here.find_last_of(L'\\') + 1);
    const std::wstring report = here + L"probe-fonts.txt";
    HMODULE probe = LoadLibraryW((here + L"installer_probe.dll").c_str());
    auto hook = probe ? reinterpret_cast<HOOKPROC>(
                            reinterpret_cast<void (*)()>(GetProcAddress(probe, "ProbeFonts")))
                      : nullptr;
    if (!hook) {
        std::fprintf(stderr, "installer_helper: no installer_probe.dll beside it\n");
        return 1;
    }
    const UINT message = RegisterWindowMessageW(L"QuorvaneProbeFonts");
    for (int tick = 0; tick < kTicks; ++tick) {
        for (HWND dialog : Dialogs()) {
            if (IsMessageBox(dialog) != box || (!box && !Clickable(dialog, 1))) continue;
            if (!caption.empty() && TextOf(GetDlgItem(dialog, 1)) != caption) continue;
            DeleteFileW(report.c_str());
            HHOOK hooked = SetWindowsHookExW(WH_GETMESSAGE, hook, probe,
                                             GetWindowThreadProcessId(dialog, nullptr));
            if (!hooked) break;
            FILE* in = nullptr;
            for (int wait = 0; wait < 100 && !in; ++wait) {
                PostMessageW(dialog, message, 0, 0);
                Sleep(100);
                in = _wfopen(report.c_str(), L"rb");
            }
            UnhookWindowsHookEx(hooked);
            if (!in) break;
            char line[512];
            while (std::fgets(line, sizeof line, in)) std::fputs(line, stdout);
            std::fclose(in);
            std::fflush(stdout);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "installer_helper: no fonts read\n");
    return 1;
}

// A dialog: the installer's own window, not a message box over it.
HWND FindTarget(const wchar_t* windowClass) {
    if (std::wstring(windowClass) != L"#32770") return FindWindowW(windowClass, nullptr);
    for (HWND dialog : Dialogs())
        if (!IsMessageBox(dialog)) return dialog;
    return nullptr;
}

int SendCommand(const wchar_t* windowClass, int id) {
    for (int tick = 0; tick < kTicks; ++tick) {
        if (HWND window = FindTarget(windowClass)) {
            PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "installer_helper: no window of that class\n");
    return 1;
}

LRESULT CALLBACK IgnoreClose(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr wchar_t kGameMutex[] = L"Local\\QuorvaneRunning";

int Stubborn(const std::wstring& what) {
    if (what != L"window") {
        if (what == L"mutex") CreateMutexW(nullptr, FALSE, kGameMutex);
        std::printf("ready\n");
        std::fflush(stdout);
        Sleep(INFINITE);
    }
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = IgnoreClose;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"QuorvaneForm1";
    RegisterClassExW(&c);
    CreateWindowExW(0, c.lpszClassName, L"Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                    nullptr, nullptr, c.hInstance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

}  // namespace

int Lock(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "installer_helper: cannot open the file\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == L"lock") return Lock(argv[2]);
    if (args.size() == 3 && args[0] == L"command") return SendCommand(argv[2], _wtoi(argv[3]));
    if (args.size() == 2 && args[0] == L"stubborn" &&
        (args[1] == L"window" || args[1] == L"mutex" || args[1] == L"none"))
        return Stubborn(args[1]);
    if (args.size() == 1 && args[0] == L"mutex") {
        HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kGameMutex);
        if (mutex) CloseHandle(mutex);
        return mutex ? 0 : 1;
    }
    if (!args.empty() && args[0] == L"fonts" && args.size() <= 2) {
        const bool box = args.size() == 2 && args[1] == L"--box";
        return PrintFonts(box, args.size() == 2 && !box ? args[1] : L"");
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == L"buttons")
        return PrintButtons(argv[2], _wtoi(argv[3]), args.size() == 4 ? args[3] : L"");
    if (!args.empty() && args[0] == L"press") {
        bool walk = false, look = false, wizard = false;
        std::wstring caption;
        size_t n = 1;
        for (; n + 1 < args.size(); ++n) {
            if (args[n] == L"--walk") {
                walk = true;
            } else if (args[n] == L"--look") {
                look = true;
            } else if (args[n] == L"--wizard") {
                wizard = true;
            } else if (args[n] == L"--caption" && n + 2 < args.size()) {
                caption = args[++n];
            } else {
                break;
            }
        }
        if (n + 1 == args.size()) return Press(_wtoi(args[n].c_str()), walk, look, wizard, caption);
    }
    std::fprintf(stderr,
                 "usage: installer_helper press [--walk] [--look] [--wizard] [--caption TEXT] ID | "
                 "buttons FACE POINTS [CAPTION] | fonts [--box | CAPTION] | command CLASS ID | "
                 "stubborn window|mutex|none | lock FILE | mutex\n");
    return 2;
}
