#include "DialogFont.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace quorvane {
namespace {

// Whether the font has a glyph of its own for every character of text. Drawing would show
// the missing ones as boxes.
bool Covers(HFONT font, const std::wstring& text) {
    if (!font) return false;
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD got = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return got == text.size() &&
           std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

// Each character once; the captions repeat many. Line breaks and tabs are not drawn, and no
// face has a glyph for them.
std::wstring Distinct(std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return c < L' '; });
    std::sort(text.begin(), text.end());
    text.erase(std::unique(text.begin(), text.end()), text.end());
    return text;
}

// The faces Japanese Windows itself has used for dialogs, newest first; then the one Linux
// has for Japanese, for Wine; then every other face that says it has Japanese, as the system
// lists them.
std::vector<std::wstring> JapaneseFaces() {
    std::vector<std::wstring> faces{L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic",
                                    L"Noto Sans CJK JP"};
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) -> int {
            auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(list);
            const std::wstring name = font->lfFaceName;
            // "@" faces lie on their side, for vertical text.
            if (!name.empty() && name[0] != L'@' &&
                std::find(faces.begin(), faces.end(), name) == faces.end())
                faces.push_back(name);
            return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

// A negative height is the em height; a positive one the cell, which holds the internal
// leading as well.
double EmPoints(HFONT font, int dpi) {
    LOGFONTW face{};
    if (!font || !GetObjectW(font, sizeof face, &face) || face.lfHeight == 0 || dpi <= 0)
        return 0.0;
    int em = -face.lfHeight;
    if (face.lfHeight > 0) {
        HDC dc = GetDC(nullptr);
        HGDIOBJ before = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        em = GetTextMetricsW(dc, &metrics) ? metrics.tmHeight - metrics.tmInternalLeading
                                           : face.lfHeight;
        SelectObject(dc, before);
        ReleaseDC(nullptr, dc);
    }
    return em * 72.0 / dpi;
}

// Once a run: every About window, and every density it is laid out at, would say it again.
void WarnOfBoxes() {
    static std::atomic<bool> warned{false};
    if (warned.exchange(true)) return;
    std::fputs(
        "quorvane: no installed font has every character of the captions, so some show as empty "
        "boxes; install a Japanese font that has Latin letters too (on Windows the optional "
        "feature Japanese Supplemental Fonts, under Wine the package fonts-noto-cjk)\n",
        stderr);
    std::fflush(stderr);
}

}  // namespace

std::optional<std::wstring> DialogFont::FaceFor(const LOGFONTW& base,
                                                const std::wstring& captions) {
    const std::wstring characters = Distinct(captions);
    HFONT own = CreateFontIndirectW(&base);
    const bool covered = Covers(own, characters);
    if (own) DeleteObject(own);
    if (covered) return std::wstring();
    LOGFONTW face = base;
    for (const std::wstring& name : JapaneseFaces()) {
        std::wcsncpy(face.lfFaceName, name.c_str(), LF_FACESIZE - 1);
        face.lfFaceName[LF_FACESIZE - 1] = L'\0';
        face.lfCharSet = SHIFTJIS_CHARSET;
        HFONT candidate = CreateFontIndirectW(&face);
        const bool fits = Covers(candidate, characters);
        if (candidate) DeleteObject(candidate);
        if (fits) return name;
    }
    return std::nullopt;
}

DialogFont::DialogFont(int dpi, const std::wstring& captions, Base base) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW& system = base == Base::kMenu ? metrics.lfMenuFont : metrics.lfMessageFont;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                    static_cast<UINT>(dpi))) {
        system = LOGFONTW{};
        system.lfHeight = -MulDiv(9, dpi, 72);
        system.lfCharSet = DEFAULT_CHARSET;
    }
    LOGFONTW face = system;
    font_ = CreateFontIndirectW(&face);
    points_ = EmPoints(font_, dpi);
    const std::optional<std::wstring> name = FaceFor(system, captions);
    if (name && !name->empty()) {
        // The Japanese faces take the same height, so the size is the system's.
        std::wcsncpy(face.lfFaceName, name->c_str(), LF_FACESIZE - 1);
        face.lfFaceName[LF_FACESIZE - 1] = L'\0';
        face.lfCharSet = SHIFTJIS_CHARSET;
        if (HFONT replacement = CreateFontIndirectW(&face)) {
            DeleteObject(font_);
            font_ = replacement;
            replaced_ = true;
        }
    }
    if (!name) WarnOfBoxes();
}

DialogFont::~DialogFont() {
    if (font_) DeleteObject(font_);
}

}  // namespace quorvane
