#include "WindowStyle.h"

#include "WorkArea.h"

namespace quorvane {

const WindowStyle WindowStyle::kFixedSingle{WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true};
const WindowStyle WindowStyle::kFixedDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, false};

RECT WindowStyle::OuterRect(const RECT& client, int dpi, const RECT& work) const {
    RECT outer = client;
    AdjustWindowRectExForDpi(&outer, style, menu, exStyle, static_cast<UINT>(dpi));
    const auto box = [](const RECT& r) {
        return PixelBox{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    const PixelBox kept = KeptOnWorkArea(box(outer), box(work));
    OffsetRect(&outer, kept.left - outer.left, kept.top - outer.top);
    return outer;
}

void WindowStyle::Place(HWND window, const RECT& client, int dpi, const RECT* around) const {
    RECT unmoved = client;
    AdjustWindowRectExForDpi(&unmoved, style, menu, exStyle, static_cast<UINT>(dpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Without a monitor to ask, the stored place stands.
    if (!GetMonitorInfoW(MonitorFromRect(&unmoved, MONITOR_DEFAULTTONEAREST), &monitor))
        monitor.rcWork = unmoved;
    PlaceOn(monitor.rcWork, window, client, dpi, around);
}

void WindowStyle::PlaceOn(const RECT& work, HWND window, const RECT& client, int dpi,
                          const RECT* around) const {
    RECT outer = OuterRect(client, dpi, work);
    RECT unmoved = client;
    AdjustWindowRectExForDpi(&unmoved, style, menu, exStyle, static_cast<UINT>(dpi));
    // Where the client area goes once the window is kept on the work area.
    POINT origin{client.left + outer.left - unmoved.left, client.top + outer.top - unmoved.top};
    if (around) {
        origin.x += around->left - outer.left;
        origin.y += around->top - outer.top;
        OffsetRect(&outer, around->left - outer.left, around->top - outer.top);
    }
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // The frame may differ from the computed one: a menu bar on two lines, or a system that
    // draws frames at its own density. Correct by what the client area really got.
    RECT got;
    GetClientRect(window, &got);
    const int dw = (client.right - client.left) - got.right;
    const int dh = (client.bottom - client.top) - got.bottom;
    if (dw != 0 || dh != 0) {
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + dw,
                     outer.bottom - outer.top + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (around) return;
    POINT at{0, 0};
    ClientToScreen(window, &at);
    if (at.x != origin.x || at.y != origin.y) {
        RECT now;
        GetWindowRect(window, &now);
        SetWindowPos(window, nullptr, now.left + origin.x - at.x, now.top + origin.y - at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace quorvane
