#pragma once

#include <string>

#include "frmAboutLayout.h"

namespace quorvane {

// What the About window's behaviour asks of the toolkit that shows it. Texts are UTF-8.
class frmAboutControls {
public:
    virtual ~frmAboutControls() = default;

    // A modal box owned by the window, with only OK and no icon. On the desktop it returns when
    // it is closed; the page's box returns at once and stays up until it is.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // Hands a web address to the desktop, the window being the owner.
    virtual void OpenAddress(const std::string& address) = 0;
    // Closes the window for good.
    virtual void Close() = 0;
    // What a caption measures in the font the window is being laid out in.
    virtual TextExtent Measure(const char* caption) = 0;
    // Whether the window is minimized, and taking it out of that, shown in front and active.
    // Where windows cannot be minimized it never is.
    virtual bool Minimized() const { return false; }
    virtual void Restore() {}
};

}  // namespace quorvane
