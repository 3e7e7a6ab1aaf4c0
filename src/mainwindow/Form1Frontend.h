#pragma once

#include "Form1Controls.h"

namespace quorvane {

// What the main window's shared behaviour asks of a toolkit's window beyond its controls.
class Form1Frontend : public Form1Controls {
public:
    // The About window: at most one exists, and it outlives the main window.
    virtual bool AboutOpen() const = 0;
    virtual bool AboutMinimized() const = 0;
    // Makes a new About window and shows it in front and active.
    virtual void OpenAbout() = 0;
    // Takes the open About window out of the minimized state.
    virtual void RestoreAbout() = 0;
    // Shows the open About window in front and active.
    virtual void BringAboutForward() = 0;
    // The main window is closing: the open About window is left as the program's last.
    // Where windows cannot be minimized there is nothing to tell it.
    virtual void LeaveAboutAlone() {}
};

}  // namespace quorvane
