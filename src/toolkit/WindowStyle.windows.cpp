/*
 * Turns a wanted client area into a window frame for a given style and density, and moves that
 * frame onto the work area of the nearest monitor. Place applies the result to a window without
 * changing its z-order or activating it.
 */
#include "WindowStyle.windows.h"

#include <algorithm>

namespace quorvane {

const WindowStyle WindowStyle::kFixedSingle{WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true};
const WindowStyle WindowStyle::kFixedDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, false};

RECT WindowStyle::OuterRect(const RECT& client, int dpi) const {
    RECT outer = client;
    AdjustWindowRectExForDpi(&outer, style, menu, exStyle, static_cast<UINT>(dpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Without monitor data the frame is returned unmoved.
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) return outer;
    const RECT& work = monitor.rcWork;
    // Right and bottom first, so that a window larger than the work area keeps its title bar.
    const int dx = std::max(std::min(0L, work.right - outer.right), work.left - outer.left);
    // With a work area from 0 to 1040 and a frame from 100 to 1200, the bottom asks for -160 but
    // the top allows only -100, so the frame starts at 0.
    const int dy = std::max(std::min(0L, work.bottom - outer.bottom), work.top - outer.top);
    OffsetRect(&outer, dx, dy);
    return outer;
}

void WindowStyle::Place(HWND window, const RECT& client, int dpi, const RECT* around) const {
    RECT outer = OuterRect(client, dpi);
    // The corner of `around` replaces the one OuterRect chose; only the size is kept.
    if (around) OffsetRect(&outer, around->left - outer.left, around->top - outer.top);
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quorvane
