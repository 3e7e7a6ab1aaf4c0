#pragma once

#include <windows.h>

#include <string>

#include "AccessibleObject.h"

namespace quorvane {

// News that a window tells screen readers once, whatever has the focus: an object of the
// window with the alert role, whose name is the news, and EVENT_SYSTEM_ALERT raised for it.
class AccessibleAlert : public AccessibleObject {
public:
    // The window's own id for the object in WM_GETOBJECT and the event; the system's are
    // negative.
    static constexpr LONG kObjectId = 1;

    explicit AccessibleAlert(HWND window);

    void Raise(const std::wstring& text);

private:
    long Role() const override { return ROLE_SYSTEM_ALERT; }
    std::wstring Name() const override { return text_; }

    std::wstring text_;
};

}  // namespace quorvane
