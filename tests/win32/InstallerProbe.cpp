// Loaded into the installer's process by installer_helper's hook: on the message
// "QuorvaneProbeFonts" it writes, for each visible window with text in the window the message
// went to (not its own title, which the window manager draws), the face its font draws in and
// whether that face has every character of its text (the characters it lacks would show as boxes),
// to probe-fonts.txt beside this DLL:
//   TEXT<tab>FACE<tab>covers|boxes
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WideText.h"

namespace {

std::string Utf8(const std::wstring& wide) { return quorvane::WideText::ToUtf8(wide); }

HMODULE self = nullptr;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Report(HWND root) {
    std::vector<HWND> windows;
    EnumChildWindows(
        root,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring file(path, length);
    file = file.substr(0, file.find_last_of(L'\\') + 1) + L"probe-fonts.txt";
    FILE* out = _wfopen((file + L".part").c_str(), L"wb");
    if (!out) return;
    HDC dc = GetDC(root);
    for (HWND window : windows) {
        std::wstring text = TextOf(window);
        std::erase_if(text, [](wchar_t c) { return c < L' '; });
        // Pictures' statics hold a resource number behind U+FFFF.
        if (text.empty() || text[0] == L'\xFFFF' || !IsWindowVisible(window)) continue;
        auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        HGDIOBJ before = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        std::vector<WORD> glyphs(text.size());
        const DWORD got = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                           glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        bool covers = got == text.size();
        for (WORD glyph : glyphs) covers = covers && glyph != 0xFFFF;
        SelectObject(dc, before);
        std::fprintf(out, "%s\t%s\t%s\n", Utf8(text.substr(0, 40)).c_str(), Utf8(face).c_str(),
                     covers ? "covers" : "boxes");
    }
    ReleaseDC(root, dc);
    std::fclose(out);
    MoveFileExW((file + L".part").c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ProbeFonts(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(L"QuorvaneProbeFonts");
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message && message->message == probe)
        Report(message->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}
