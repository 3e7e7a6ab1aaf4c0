#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "GridCursor.h"
#include "Window.h"

namespace quorvane {

// Shows one bitmap unscaled from its top-left corner and takes its size. The bitmap is shared,
// never copied or owned. Disabled, it ignores the mouse but looks exactly the same: the flag is
// the cell's own, so Windows neither greys it nor takes its focus away. Its keys go to the
// window, whose cursor decides what they do. Screen readers meet it as a push button, whose
// default action is the click.
class PictureCell : public Window {
public:
    struct Events {
        std::function<void()> click;  // a mouse click while enabled
        // An arrow, or Space or Enter as Press, enabled or not; `repeat` for a key held down.
        std::function<void(GridKey key, bool repeat)> key;
        std::function<void()> mouseDown;  // any button, enabled or not
        std::function<void()> focused;    // it took the keyboard focus
        std::function<void()> blurred;    // it lost the keyboard focus
    };

    PictureCell() = default;
    ~PictureCell() override;
    void Create(HWND parent, int id, Events events);

    // Null leaves it empty, in the window's colour, at the size it had.
    void SetPicture(HBITMAP picture);
    HBITMAP picture() const { return picture_; }
    // A change is announced to screen readers, as the cell's state.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // What assistive technology reads for the cell; a change is announced.
    void SetName(const std::wstring& name);
    const std::wstring& name() const { return name_; }
    // Draws the focus rectangle while the cell has the focus; only for keyboard players.
    void ShowFocusCue(bool show);
    // The density the window lays the board out at, which the focus rectangle's inset follows.
    void SetDpi(int dpi);

private:
    class Accessible;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroyed() override;
    void Paint(HDC dc);
    // Lets go of the accessible object, which screen readers may hold on to.
    void ReleaseAccessible();

    Events events_;
    std::wstring name_;
    Accessible* accessible_ = nullptr;  // made when first asked for
    HBITMAP picture_ = nullptr;
    bool enabled_ = true;
    bool pressed_ = false;
    bool focusCue_ = false;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
};

}  // namespace quorvane
