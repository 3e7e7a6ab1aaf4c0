#include "FixedSizeHint.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "xdg-shell-client-protocol.h"

namespace quorvane {

void FixedSizeHint::Install(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        new FixedSizeHint(window);
}

FixedSizeHint::FixedSizeHint(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void FixedSizeHint::Send() {
    QWindow* handle = window_->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!handle || !handle->handle() || !native) return;
    auto* toplevel = static_cast<xdg_toplevel*>(
        native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"), handle));
    if (!toplevel) return;
    // In the surface's own coordinates, as Qt gives its hints; the program draws the frame, so
    // the window is all of it.
    const QSize size = handle->handle()->windowMinimumSize();
    xdg_toplevel_set_min_size(toplevel, size.width(), size.height());
    xdg_toplevel_set_max_size(toplevel, size.width(), size.height());
}

bool FixedSizeHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !watching_ &&
        window_->windowHandle()) {
        watching_ = true;
        window_->windowHandle()->installEventFilter(this);
    } else if (watched != window_ && event->type() == QEvent::Expose) {
        // A tiling compositor decides with the first picture it is given, which the window
        // draws on its first expose: say it before that. Qt sends its own open maximum again
        // whenever the window's limits change, so say it on each later expose too.
        Send();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
