#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace quorvane {

// Tells a top-level widget's owner the device pixel ratio the window now
// has, whenever it may have changed: when the native window is made, and
// when the window moves to another screen. On a desktop with a 2x and a 1x
// screen, each window can then draw with artwork made for its own screen.
class PixelRatioWatcher : public QObject {
    Q_OBJECT

public:
    // Lives as a child of the window; changed may be told the same ratio again.
    PixelRatioWatcher(QWidget* window, std::function<void(qreal)> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tell();

    QWidget* window_;
    std::function<void(qreal)> changed_;
    QPointer<QWindow> handle_;
};

}  // namespace quorvane
