#include "WindowStyle.h"

#include <QWidget>

#include "ClientDecoration.h"
#include "FixedSizeHint.h"
#include "TaskbarHint.h"

namespace quorvane {

namespace {
constexpr Qt::WindowFlags kCloseBoxOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint |
                                          Qt::MSWindowsFixedSizeDialogHint;

// Where the program draws the frame, the toolkit's own frame would offer maximize and minimize
// whatever the flags say: draw one with only the close box instead.
void ApplyFixed(QWidget* window) {
    if (ClientDecoration::ProgramDrawsFrames()) {
        // Title and button hints would make Qt drop the frameless hint.
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        ClientDecoration::Install(window);
        FixedSizeHint::Install(window);
    } else {
        window->setWindowFlags(Qt::Window | kCloseBoxOnly);
        // A Wayland compositor that draws the frame still learns the size is fixed.
        FixedSizeHint::Install(window);
    }
}
}  // namespace

void WindowStyle::ApplyFixedSingle(QWidget* window) { ApplyFixed(window); }

void WindowStyle::ApplyFixedToolDialog(QWidget* window) {
    // A normal window that asks to be left out of the taskbar: a tool or dialog type would
    // make it transient for the whole window group, and window managers would then minimize
    // and raise it together with the main window.
    ApplyFixed(window);
    TaskbarHint::Skip(window);
    // Closing it counts when deciding that the program's last window closed.
    window->setAttribute(Qt::WA_QuitOnClose, true);
}

}  // namespace quorvane
