#pragma once

#include <QObject>

class QWidget;

namespace quorvane {

// Keeps a window's initial place on the screen's available area. A stored position that fits
// is kept as it is; one that would put part of the window off the screen (a small screen, or a
// large scale factor) is moved just enough, and to the top-left corner if the window is larger.
class ScreenPlacement : public QObject {
    Q_OBJECT

public:
    // Call once the window has its stored geometry, before it is shown.
    static void KeepOnScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenPlacement(QWidget* window);
    static void Fit(QWidget* window);
};

}  // namespace quorvane
