/*
 * Makes system controls that are visible but of zero size, so nothing shows until Place gives them
 * a rectangle and a font. A Control holds just the handle and does not destroy it, so copies refer
 * to the same window.
 */
#include "Control.h"

#include "WideText.h"

namespace quorvane {

Control::Control(HWND parent, const ControlDefinition& design, const wchar_t* windowClass,
                 DWORD style, int id) {
    // A caption that cannot be converted becomes empty; the control is still made.
    const std::wstring caption = WideText::FromUtf8(design.caption).value_or(std::wstring());
    hwnd_ = CreateWindowExW(WS_EX_NOPARENTNOTIFY, windowClass, caption.c_str(),
                            WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
}

Control Control::Label(HWND parent, const ControlDefinition& design) {
    // SS_NOPREFIX shows an ampersand as it is, not as an underline.
    return Control(parent, design, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1);
}

Control Control::PushButton(HWND parent, const ControlDefinition& design, int id, bool isDefault) {
    return Control(parent, design, L"BUTTON",
                   WS_TABSTOP | BS_NOTIFY | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id);
}

void Control::Place(const RECT& r, HFONT font) const {
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace quorvane
