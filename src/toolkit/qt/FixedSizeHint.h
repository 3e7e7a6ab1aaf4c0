#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

// Tells a Wayland compositor that a window's size is fixed: equal minimum and maximum size on
// its xdg toplevel, so that tiling compositors float it at its own size. The widget itself
// keeps an open maximum, to follow a compositor that maximizes it all the same.
class FixedSizeHint : public QObject {
    Q_OBJECT

public:
    // Call before the window is shown; does nothing off Wayland.
    static void Install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FixedSizeHint(QWidget* window);
    void Send();

    QWidget* window_;
    bool watching_ = false;
};

}  // namespace quorvane
