#pragma once

class QWidget;

namespace quorvane {

// Window flags for the program's two kinds of fixed window.
class WindowStyle {
public:
    // Not resizable, title bar with only a close box, shown in the taskbar.
    static void ApplyFixedSingle(QWidget* window);
    // The same, but kept out of the taskbar, and still a window whose
    // closing counts when deciding that the program's last window closed.
    static void ApplyFixedToolDialog(QWidget* window);
};

}  // namespace quorvane
