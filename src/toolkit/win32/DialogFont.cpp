#include "DialogFont.h"

#include <cwchar>
#include <initializer_list>

namespace quorvane {
namespace {

// Whether the font has its own glyphs for a few kana and kanji of the captions.
bool ShowsJapanese(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    const wchar_t sample[] = L"\u30bd\u30d5\u30c8\u88fd\u4f5c";  // ソフト製作
    WORD glyphs[5] = {};
    const DWORD got = GetGlyphIndicesW(dc, sample, 5, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    if (got != 5) return false;
    for (WORD glyph : glyphs)
        if (glyph == 0xFFFF) return false;
    return true;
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

}  // namespace

DialogFont::DialogFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                    static_cast<UINT>(dpi))) {
        metrics.lfMessageFont = LOGFONTW{};
        metrics.lfMessageFont.lfHeight = -MulDiv(9, dpi, 72);
        metrics.lfMessageFont.lfCharSet = DEFAULT_CHARSET;
    }
    LOGFONTW face = metrics.lfMessageFont;
    // The Japanese faces below take the same height, so the size is the system's.
    font_ = CreateFontIndirectW(&face);
    points_ = EmPoints(font_, dpi);
    if (ShowsJapanese(font_)) return;
    // The faces Japanese Windows itself has used for dialogs, newest first.
    for (const wchar_t* name : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
        std::wcsncpy(face.lfFaceName, name, LF_FACESIZE - 1);
        face.lfCharSet = SHIFTJIS_CHARSET;
        HFONT candidate = CreateFontIndirectW(&face);
        if (candidate && ShowsJapanese(candidate)) {
            DeleteObject(font_);
            font_ = candidate;
            return;
        }
        if (candidate) DeleteObject(candidate);
    }
}

DialogFont::~DialogFont() {
    if (font_) DeleteObject(font_);
}

}  // namespace quorvane
