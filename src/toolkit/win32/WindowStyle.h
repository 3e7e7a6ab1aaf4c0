#pragma once

#include <windows.h>

namespace quorvane {

// The program's two kinds of fixed window, and where to put one so that its client area lands
// on a given place.
class WindowStyle {
public:
    DWORD style;
    DWORD exStyle;
    bool menu;

    // Not resizable, a title bar with only a close box, shown in the taskbar, with a menu bar.
    static const WindowStyle kFixedSingle;
    // A fixed dialog frame with only a close box; kept out of the taskbar by its owner.
    static const WindowStyle kFixedDialog;

    // The window rectangle whose client area starts at `client`'s top-left with its size, moved
    // as little as needed to lie on `work`.
    RECT OuterRect(const RECT& client, int dpi, const RECT& work) const;
    // Moves and sizes the window so, on the work area of the monitor nearest to it, checking
    // what its client area really got. With a place `suggested` for a new density, the window
    // is centred on that instead, on the work area of the monitor it lies on.
    void Place(HWND window, const RECT& client, int dpi, const RECT* suggested = nullptr) const;
    // The same on a given work area.
    void PlaceOn(const RECT& work, HWND window, const RECT& client, int dpi,
                 const RECT* suggested = nullptr) const;
};

}  // namespace quorvane
