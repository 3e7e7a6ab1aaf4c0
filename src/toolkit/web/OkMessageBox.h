#pragma once

#include <string>

namespace quorvane {

// A modal box with a title, a text and only OK, no icon: the page's own <dialog>, which keeps
// the rest of the page from the mouse and the keyboard until it is closed. A page cannot wait
// for it, so Show returns at once; the box removes itself when closed.
class OkMessageBox {
public:
    static void Show(const std::string& text, const std::string& title);
};

}  // namespace quorvane
