#pragma once

#include <windows.h>

#include <cstdint>

#include "Twips.h"
#include "Window.h"

namespace quorvane {

// A straight line drawn on its parent, which clips it at its edge; the mouse passes through.
class LineShape : public Window {
public:
    LineShape() = default;
    // Ends in twips; colour as 0xRRGGBB; width in pixels at 96 dpi.
    void Create(HWND parent, TwipLine ends, std::uint32_t rgb, int width);
    // At `dpi`, with both ends moved out by `scale`.
    void Place(int dpi, double scale = 1.0);

private:
    // Draws it on `dc`, whose origin is this window's top-left: on paint, and when printed
    // (WM_PRINTCLIENT).
    void Paint(HDC dc) const;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    TwipLine ends_{};
    TwipLine placed_{};  // ends_ as grown by the last Place
    COLORREF colour_ = 0;
    int width_ = 1;
    int dpi_ = 96;
};

}  // namespace quorvane
