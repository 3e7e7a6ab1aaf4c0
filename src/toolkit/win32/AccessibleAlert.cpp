#include "AccessibleAlert.h"

namespace quorvane {

// Placed, and parented, as the window's client area.
AccessibleAlert::AccessibleAlert(HWND window) : AccessibleObject(window, OBJID_CLIENT) {}

void AccessibleAlert::Raise(const std::wstring& text) {
    text_ = text;
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window(), kObjectId, CHILDID_SELF);
}

}  // namespace quorvane
