#pragma once

#include <windows.h>

namespace quorvane {

// The window icon at the two sizes a window shows it at one density: small in its title bar
// and the taskbar, big for Alt+Tab. Each window keeps its own, made anew for a new density, so
// that neither is a scaled-down frame of another size.
class WindowIcons {
public:
    WindowIcons() = default;
    ~WindowIcons();
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;

    // Gives `window` the icons for `dpi`, made anew if they are for another density; the old
    // ones go once the window holds the new ones.
    void Apply(HWND window, int dpi);
    int dpi() const { return dpi_; }
    HICON big() const { return big_; }
    HICON smallIcon() const { return small_; }

    // The edge of the icon that `metric` (SM_CXICON, SM_CXSMICON) names at `dpi`.
    static int EdgeAt(int metric, int dpi);

private:
    void Release();

    int dpi_ = 0;
    HICON big_ = nullptr;
    HICON small_ = nullptr;
};

}  // namespace quorvane
