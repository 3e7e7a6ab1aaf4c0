#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quorvane {

// The system's message font at one screen density, as dialogs use it, or its menu font, in the
// first face that has every character of the captions: the system font's own, else a Japanese
// UI face of the same size. Neither may do: an English Windows' Segoe UI has no kana, and Wine may
// answer every Japanese face with one that has no Latin letters. Where no face has them all, the
// system font stays, and stderr says so once.
class DialogFont {
public:
    enum class Base { kMessage, kMenu };

    // `captions`: every text that will be drawn in the font, run together.
    DialogFont(int dpi, const std::wstring& captions, Base base = Base::kMessage);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return font_; }
    // Its em height in points at the density it was made for.
    double points() const { return points_; }
    // Whether another face stands in for the system font's, which lacks some character.
    bool replaced() const { return replaced_; }

    // The rule above for any font: `base` itself when it has every character of `captions`
    // (the empty name), else the first Japanese face that has them at base's size, else none.
    static std::optional<std::wstring> FaceFor(const LOGFONTW& base, const std::wstring& captions);

private:
    HFONT font_ = nullptr;
    double points_ = 9.0;
    bool replaced_ = false;
};

}  // namespace quorvane
