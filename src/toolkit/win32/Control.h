#pragma once

#include <windows.h>

#include "ControlDefinition.h"

namespace quorvane {

// One of Windows' own controls made from its design: a single-line label or a push button.
// It lives as long as its parent window, which destroys it.
class Control {
public:
    // A left-aligned line of text without border; it takes no focus.
    static Control Label(HWND parent, const ControlDefinition& design);
    // A button in the Tab order; the default button is the one Enter presses while no other
    // button has the focus (with the dialog manager's IsDialogMessage). It tells its parent
    // when it gains and loses the focus (BN_SETFOCUS, BN_KILLFOCUS).
    static Control PushButton(HWND parent, const ControlDefinition& design, int id, bool isDefault);

    HWND hwnd() const { return hwnd_; }
    // Moves it to `place` in its parent's client pixels and gives it the font.
    void Place(const RECT& place, HFONT font) const;

private:
    Control(HWND parent, const ControlDefinition& design, const wchar_t* windowClass, DWORD style,
            int id);

    HWND hwnd_ = nullptr;
};

}  // namespace quorvane
