#pragma once

class QWidget;

namespace quorvane {

// Window flags for the program's two kinds of fixed window. Where the program draws the frame
// itself (Wayland) they get a title bar of their own with only a close box.
class WindowStyle {
public:
    // Not resizable, title bar with only a close box, shown in the taskbar.
    static void ApplyFixedSingle(QWidget* window);
    // The same, but asking to be kept out of the taskbar; a normal window, not transient for
    // the others, whose closing counts when deciding that the program's last window closed.
    static void ApplyFixedToolDialog(QWidget* window);
};

}  // namespace quorvane
