#include "PictureCell.h"

#include <windowsx.h>

#include "AccessibleObject.h"
#include "GridCursor.h"
#include "KeyMessage.h"
#include "ToolkitTexts.h"
#include "WideText.h"

namespace quorvane {

class PictureCell::Accessible : public AccessibleObject {
public:
    explicit Accessible(PictureCell& cell)
        : AccessibleObject(cell.hwnd(), OBJID_CLIENT), cell_(cell) {}

private:
    long Role() const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring Name() const override { return cell_.name_; }
    long State(long proxyState) const override {
        // The window itself is always enabled: the flag is the cell's.
        long state = (proxyState & ~STATE_SYSTEM_UNAVAILABLE) | STATE_SYSTEM_FOCUSABLE;
        if (!cell_.enabled_) state |= STATE_SYSTEM_UNAVAILABLE;
        if (GetFocus() == cell_.hwnd()) state |= STATE_SYSTEM_FOCUSED;
        return state;
    }
    std::wstring DefaultAction() const override { return Wide(texts::kPressAction); }
    bool DoDefaultAction() override {
        if (!cell_.enabled_ || !cell_.events_.click) return false;
        cell_.events_.click();
        return true;
    }

    PictureCell& cell_;
};

// Needed besides OnDestroyed: when the base destructor destroys the window, this part of the
// object is gone and the override is no longer reached.
PictureCell::~PictureCell() { ReleaseAccessible(); }

void PictureCell::Create(HWND parent, int id, Events events) {
    events_ = std::move(events);
    Window::Create({.name = L"QuorvanePictureCell"}, WS_EX_NOPARENTNOTIFY, L"",
                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{}, parent,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void PictureCell::SetPicture(HBITMAP picture) {
    // The same bitmap again (every game-over tick) needs no repaint.
    if (picture == picture_) return;
    // The comparison above is by handle, so new pixels drawn into the same bitmap do not cause a
    // repaint here.
    picture_ = picture;
    BITMAP info{};
    // Without a picture the cell keeps its size, an empty cell that still takes clicks.
    if (GetObjectW(picture_, sizeof info, &info))
        SetWindowPos(hwnd(), nullptr, 0, 0, info.bmWidth, info.bmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void PictureCell::ShowFocusCue(bool show) {
    if (show == focusCue_) return;
    focusCue_ = show;
    // A cell without the focus looks the same with the cue on or off.
    if (GetFocus() == hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void PictureCell::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Windows cannot see the flag, so it tells no one of the change itself.
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

void PictureCell::SetDpi(int dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    if (focusCue_ && GetFocus() == hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void PictureCell::SetName(const std::wstring& name) {
    name_ = name;
    SetWindowTextW(hwnd(), name.c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

void PictureCell::Paint(HDC dc) {
    if (picture_) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(source, picture_);
        BITMAP info{};
        GetObjectW(picture_, sizeof info, &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, before);
        DeleteDC(source);
    } else {
        RECT r;
        GetClientRect(hwnd(), &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (focusCue_ && GetFocus() == hwnd()) {
        RECT r;
        GetClientRect(hwnd(), &r);
        const int inset = GridCursor::FrameInsetAt(dpi_);
        InflateRect(&r, -inset, -inset);
        DrawFocusRect(dc, &r);
    }
}

void PictureCell::OnDestroyed() { ReleaseAccessible(); }

// May run twice, from OnDestroyed and from the destructor; the null pointer makes the second call
// do nothing. Disconnect comes before Release because the object can outlive the cell's own
// reference.
void PictureCell::ReleaseAccessible() {
    if (!accessible_) return;
    accessible_->Disconnect();
    accessible_->Release();
    accessible_ = nullptr;
}

LRESULT PictureCell::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return 0;
    switch (message) {
        case WM_GETOBJECT:
            // The id is a 32-bit value, whichever way it was widened.
            if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
                if (!accessible_) accessible_ = new Accessible(*this);
                if (const LRESULT answer = accessible_->Answer(wParam)) return answer;
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // the picture covers the cell
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (events_.mouseDown) events_.mouseDown();
            if (message == WM_LBUTTONDOWN && enabled_) {
                pressed_ = true;
                SetCapture(hwnd());
            }
            return 0;
        case WM_LBUTTONUP: {
            // A click is a left press and release over the cell, as with a button.
            RECT r;
            GetClientRect(hwnd(), &r);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool click = pressed_ && enabled_ && PtInRect(&r, at);
            pressed_ = false;
            if (GetCapture() == hwnd()) ReleaseCapture();
            if (click && events_.click) events_.click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return 0;
        case WM_GETDLGCODE: {
            // Enter reveals the cell instead of going to the window's default button.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
        }
        case WM_KEYDOWN: {
            const std::optional<GridKey> key = GridKeyFor(KeyDownOf(wParam));
            if (!key) return Default(message, wParam, lParam);
            // Bit 30: the key was already down, and this is the keyboard's repeat.
            if (events_.key) events_.key(*key, (lParam & (1 << 30)) != 0);
            return 0;
        }
        case WM_SETFOCUS:
            if (events_.focused) events_.focused();
            if (focusCue_) InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            if (events_.blurred) events_.blurred();
            if (focusCue_) InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace quorvane
