#include "ScreenPlacement.h"

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "WorkArea.h"

namespace quorvane {

void ScreenPlacement::KeepOnScreen(QWidget* window) {
    Fit(window);
    new ScreenPlacement(window);
}

ScreenPlacement::ScreenPlacement(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    // On X11 the frame comes when the window manager sets _NET_FRAME_EXTENTS, which may move
    // nothing and so send no Qt event.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        static constexpr char kName[] = "_NET_FRAME_EXTENTS";
        xcb_connection_t* c = x11->connection();
        auto* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
        if (reply) frameExtents_ = reply->atom;
        std::free(reply);
        qApp->installNativeEventFilter(this);
    }
}

ScreenPlacement::~ScreenPlacement() { qApp->removeNativeEventFilter(this); }

bool ScreenPlacement::Fit(QWidget* window) {
    QScreen* screen = QGuiApplication::screenAt(window->geometry().topLeft());
    if (!screen) screen = window->screen();
    if (!screen || !screen->handle()) return false;
    // The window manager reports the frame, and the screen its work area, in device pixels,
    // which a logical place at a fractional scale does not give exactly: work in those.
    const QPlatformScreen* device = screen->handle();
    const double scale = screen->devicePixelRatio() / device->devicePixelRatio();
    const QPlatformWindow* shown =
        window->windowHandle() ? window->windowHandle()->handle() : nullptr;
    const QMargins frame = shown ? shown->frameMargins() : QMargins();
    const QSize size = shown ? shown->geometry().size() : window->size() * scale;
    // Logical and device places share the screen's top-left corner.
    const QPoint origin = device->geometry().topLeft();
    const QRect area = device->availableGeometry().translated(-origin);
    const QRect client = window->geometry();
    const QPoint stored = client.topLeft() - origin;
    const LogicalPoint kept =
        KeptOnWorkArea({stored.x(), stored.y()}, size.width(), size.height(),
                       {frame.left(), frame.top(), frame.right(), frame.bottom()},
                       {area.x(), area.y(), area.width(), area.height()}, scale);
    // The client area's place, which the frame follows.
    if (kept != LogicalPoint{stored.x(), stored.y()})
        window->setGeometry(QRect(QPoint(kept.x, kept.y) + origin, client.size()));
    return !frame.isNull();
}

void ScreenPlacement::FitWithFrame(bool extentsSet) {
    // Once with the frame, then the window is the user's to move. A window manager that
    // set the extents has said what its frame is, even when it has none.
    if (window_->isVisible() && (Fit(window_) || extentsSet)) {
        window_->removeEventFilter(this);
        qApp->removeNativeEventFilter(this);
        deleteLater();
    }
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The frame is known only once the window is shown, and with some window managers a
    // moment later; Qt reads it when it next asks, so fit after the event is handled.
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        QMetaObject::invokeMethod(
            this, [this] { FitWithFrame(false); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

bool ScreenPlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !frameExtents_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom == frameExtents_ && window_->internalWinId() &&
        property->window == static_cast<xcb_window_t>(window_->internalWinId()))
        QMetaObject::invokeMethod(
            this, [this] { FitWithFrame(true); }, Qt::QueuedConnection);
    return false;
}

}  // namespace quorvane
