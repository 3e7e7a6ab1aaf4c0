#pragma once

#include <windows.h>

#include <string>

namespace quorvane {

// A modal box with text, a title, only OK and no icon; returns when it is closed.
class OkMessageBox {
public:
    // Text and title in UTF-8.
    static void Show(HWND owner, const std::string& text, const std::string& title);
};

}  // namespace quorvane
