#pragma once

#include <windows.h>

namespace quorvane {

// The system's message font at one screen density, as dialogs use it. Where that face has no
// Japanese (an English Windows' Segoe UI), the same size in a Japanese UI face instead, so the
// captions never come out as boxes.
class DialogFont {
public:
    explicit DialogFont(int dpi);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return font_; }
    // Its em height in points at the density it was made for.
    double points() const { return points_; }

private:
    HFONT font_ = nullptr;
    double points_ = 9.0;
};

}  // namespace quorvane
