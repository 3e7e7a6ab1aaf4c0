/*
 * Draws a straight line as a disabled child window just large enough to hold it. Create keeps the
 * design ends and opens the window with an empty rectangle; Place then scales the ends, sizes the
 * window and asks for a repaint. Paint works out the same pixels again from the stored ends and
 * density, so both must round alike.
 */
#include "LineShape.windows.h"

#include <algorithm>

#include "FontScale.h"

namespace quorvane {

void LineShape::Create(HWND parent, TwipLine ends, std::uint32_t rgb, int width) {
    ends_ = ends;
    placed_ = ends;
    // `rgb` is 0xRRGGBB while a COLORREF keeps red in its low byte: 0xFF8000 becomes 0x000080FF.
    colour_ = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    width_ = width;
    Window::Create({.name = L"QuorvaneLineShape"}, WS_EX_NOPARENTNOTIFY, L"",
                   WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{}, parent, nullptr);
}

void LineShape::Place(int dpi, double scale) {
    dpi_ = dpi;
    // Scaled from the design ends, not from the last placed ones, so repeated calls don't compound
    // the scale.
    placed_ = FontScale::Ends(ends_, scale);
    // The pen lies below and to the right of the end points, so a line of width w covers w
    // whole pixel rows from its y.
    const int w = MulDiv(width_, dpi, 96);
    const int x1 = TwipsToPixels(placed_.x1, dpi), y1 = TwipsToPixels(placed_.y1, dpi);
    const int x2 = TwipsToPixels(placed_.x2, dpi), y2 = TwipsToPixels(placed_.y2, dpi);
    // A level line from 0 to 1500 twips, 1 pixel wide, at 144 dpi and scale 1 gets a pen of 2 and
    // a window of 152 by 2 pixels.
    SetWindowPos(hwnd(), nullptr, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + w,
                 std::abs(y2 - y1) + w, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void LineShape::Paint(HDC dc) const {
    const int w = MulDiv(width_, dpi_, 96);
    const int x1 = TwipsToPixels(placed_.x1, dpi_), y1 = TwipsToPixels(placed_.y1, dpi_);
    const int x2 = TwipsToPixels(placed_.x2, dpi_), y2 = TwipsToPixels(placed_.y2, dpi_);
    const POINT origin{std::min(x1, x2), std::min(y1, y2)};
    // A square-capped pen centred half a width in covers the pixels from each end on.
    LOGBRUSH brush{BS_SOLID, colour_, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                            static_cast<DWORD>(w), &brush, 0, nullptr);
    HGDIOBJ before = SelectObject(dc, pen);
    MoveToEx(dc, x1 - origin.x + w / 2, y1 - origin.y + w / 2, nullptr);
    LineTo(dc, x2 - origin.x + w / 2, y2 - origin.y + w / 2);
    // A pen still selected into a DC must not be deleted, so the former one goes back first.
    SelectObject(dc, before);
    DeleteObject(pen);
}

LRESULT LineShape::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCHITTEST:
            // Passes the mouse on to the window beneath, here the parent.
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            // Reports the background as erased, so nothing fills the box around a slanting line.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            Paint(BeginPaint(hwnd(), &ps));
            EndPaint(hwnd(), &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            // The caller supplies the DC here, so there is no BeginPaint.
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace quorvane
