#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

// Asks the window manager to keep a window out of the taskbar and the pager. On X11 that is
// _NET_WM_STATE_SKIP_TASKBAR, set on the window before it is mapped, so the window keeps its
// normal type and no WM_TRANSIENT_FOR, and is not minimized with the program's other windows.
class TaskbarHint : public QObject {
    Q_OBJECT

public:
    static void Skip(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TaskbarHint(QWidget* window);
};

}  // namespace quorvane
