#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "WorkArea.h"

namespace quorvane {

void ScreenPlacement::KeepOnScreen(QWidget* window) {
    Fit(window);
    new ScreenPlacement(window);
}

ScreenPlacement::ScreenPlacement(QWidget* window) : QObject(window) {
    window->installEventFilter(this);
}

void ScreenPlacement::Fit(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->geometry().topLeft());
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect outer = window->frameGeometry();
    const PixelBox fitted = KeptOnWorkArea({outer.x(), outer.y(), outer.width(), outer.height()},
                                           {area.x(), area.y(), area.width(), area.height()});
    if (fitted.left != outer.x() || fitted.top != outer.y()) window->move(fitted.left, fitted.top);
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The frame is known only once the window is shown, and with some window managers a
    // moment later: fit once more, frame included, the first time it is there.
    auto* window = static_cast<QWidget*>(watched);
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && window->isVisible() &&
        window->frameGeometry() != window->geometry()) {
        window->removeEventFilter(this);
        Fit(window);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
