#include "WindowStyle.h"

#include <QWidget>

namespace quorvane {

namespace {
constexpr Qt::WindowFlags kCloseBoxOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint |
                                          Qt::MSWindowsFixedSizeDialogHint;
}

void WindowStyle::ApplyFixedSingle(QWidget* window) {
    window->setWindowFlags(Qt::Window | kCloseBoxOnly);
}

void WindowStyle::ApplyFixedToolDialog(QWidget* window) {
    // Qt::Tool keeps the window out of the taskbar, but Qt then clears
    // WA_QuitOnClose, and the program would quit while it is still open.
    window->setWindowFlags(Qt::Tool | kCloseBoxOnly);
    window->setAttribute(Qt::WA_QuitOnClose, true);
}

}  // namespace quorvane
