#include "WindowStyle.h"

#include "WorkArea.h"

namespace quorvane {

const WindowStyle WindowStyle::kFixedSingle{WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, true};
const WindowStyle WindowStyle::kFixedDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, false};

namespace {

PixelBox Box(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

RECT WindowStyle::OuterRect(const RECT& client, int dpi, const RECT& work) const {
    RECT outer = client;
    AdjustWindowRectExForDpi(&outer, style, menu, exStyle, static_cast<UINT>(dpi));
    const PixelBox kept = KeptOnWorkArea(Box(outer), Box(work));
    OffsetRect(&outer, kept.left - outer.left, kept.top - outer.top);
    return outer;
}

void WindowStyle::Place(HWND window, const RECT& client, int dpi, const RECT* suggested) const {
    RECT unmoved = client;
    AdjustWindowRectExForDpi(&unmoved, style, menu, exStyle, static_cast<UINT>(dpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The suggested place lies on the monitor of the new density. Without a monitor to ask,
    // the place stands.
    const RECT& at = suggested ? *suggested : unmoved;
    if (!GetMonitorInfoW(MonitorFromRect(&at, MONITOR_DEFAULTTONEAREST), &monitor))
        monitor.rcWork = at;
    PlaceOn(monitor.rcWork, window, client, dpi, suggested);
}

void WindowStyle::PlaceOn(const RECT& work, HWND window, const RECT& client, int dpi,
                          const RECT* suggested) const {
    const RECT outer = OuterRect(client, dpi, work);
    RECT unmoved = client;
    AdjustWindowRectExForDpi(&unmoved, style, menu, exStyle, static_cast<UINT>(dpi));
    // Where the client area goes once the window is kept on the work area.
    const POINT origin{client.left + outer.left - unmoved.left,
                       client.top + outer.top - unmoved.top};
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
    RECT now;
    GetWindowRect(window, &now);
    if (suggested) {
        // The system scales the old frame; the frame at the new density, its menu bar and the
        // rounding of twips need not come to the same size, so the difference is split.
        const int width = now.right - now.left, height = now.bottom - now.top;
        const PixelBox centred{(suggested->left + suggested->right - width) / 2,
                               (suggested->top + suggested->bottom - height) / 2, width, height};
        const PixelBox kept = KeptOnWorkArea(centred, Box(work));
        SetWindowPos(window, nullptr, kept.left, kept.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    POINT at{0, 0};
    ClientToScreen(window, &at);
    if (at.x != origin.x || at.y != origin.y) {
        SetWindowPos(window, nullptr, now.left + origin.x - at.x, now.top + origin.y - at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace quorvane
