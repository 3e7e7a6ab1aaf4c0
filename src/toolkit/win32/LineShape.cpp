/*
 * Draws a line as a disabled child window that lets the mouse through. Create keeps the unscaled
 * ends, Place derives the scaled ends and sizes the window to their box, and Paint works out the
 * same geometry again from what Place stored, so drawing and box agree.
 */
#include "LineShape.h"

#include "FontScale.h"
#include "LineGeometry.h"

namespace quorvane {

void LineShape::Create(HWND parent, TwipLine ends, std::uint32_t rgb, int width) {
    ends_ = ends;
    placed_ = ends;
    // COLORREF has red in its low byte: 0xFF8000 comes out as 0x0080FF.
    colour_ = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    width_ = width;
    Window::Create({.name = L"QuorvaneLineShape"}, WS_EX_NOPARENTNOTIFY, L"",
                   WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{}, parent, nullptr);
}

void LineShape::Place(int dpi, double scale) {
    dpi_ = dpi;
    // Scaling starts from ends_, not placed_, so repeated calls do not compound.
    placed_ = FontScale::Ends(ends_, scale);
    const PixelBox box = LineAt(placed_, width_, dpi).box;
    SetWindowPos(hwnd(), nullptr, box.left, box.top, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void LineShape::Paint(HDC dc) const {
    const LineGeometry line = LineAt(placed_, width_, dpi_);
    const int half = line.width / 2;
    // A square-capped pen centred half a width in covers the pixels from each end on.
    LOGBRUSH brush{BS_SOLID, colour_, 0};
    // With width 4 and from.x 10, the centre is at 12 and the cap reaches back to 10.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                            static_cast<DWORD>(line.width), &brush, 0, nullptr);
    HGDIOBJ before = SelectObject(dc, pen);
    MoveToEx(dc, line.from.x + half, line.from.y + half, nullptr);
    LineTo(dc, line.to.x + half, line.to.y + half);
    // A pen still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, before);
    DeleteObject(pen);
}

LRESULT LineShape::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return 0;
    switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_ERASEBKGND:
            return 1;
    }
    return Default(message, wParam, lParam);
}

}  // namespace quorvane
