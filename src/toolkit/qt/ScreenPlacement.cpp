#include "ScreenPlacement.h"

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "SecondCopy.h"
#include "WorkArea.h"
#include "XcbAtom.h"

namespace quorvane {
namespace {

// A window's property as bytes; empty when it has none.
QByteArray Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr);
    QByteArray bytes;
    if (reply && reply->type == type)
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}

struct OtherCopy {
    PixelBox client;
    int titleBar;  // the top of its window manager's frame, 0 without one
};

// The windows on this X display of other processes with the window's title: the same window of
// another copy of the game, which starts from the same stored place. Their client areas in
// device pixels of the root window.
std::vector<OtherCopy> OtherCopies(const QWidget* window) {
    std::vector<OtherCopy> copies;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return copies;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t utf8 = XcbAtom(c, "UTF8_STRING");
    const xcb_atom_t name = XcbAtom(c, "_NET_WM_NAME"), pid = XcbAtom(c, "_NET_WM_PID");
    const xcb_atom_t extents = XcbAtom(c, "_NET_FRAME_EXTENTS");
    const QByteArray title = window->windowTitle().toUtf8();
    const QByteArray list = Property(c, root, XcbAtom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const auto* windows = reinterpret_cast<const xcb_window_t*>(list.constData());
    for (qsizetype n = 0; n < list.size() / qsizetype(sizeof(xcb_window_t)); ++n) {
        const xcb_window_t other = windows[n];
        const QByteArray process = Property(c, other, pid, XCB_ATOM_CARDINAL);
        if (process.size() < 4 || *reinterpret_cast<const std::uint32_t*>(process.constData()) ==
                                      static_cast<std::uint32_t>(getpid()))
            continue;
        if (Property(c, other, name, utf8) != title) continue;
        auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, other), nullptr);
        auto* at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, other, root, 0, 0), nullptr);
        if (geometry && at) {
            const QByteArray frame = Property(c, other, extents, XCB_ATOM_CARDINAL);
            const int top =
                frame.size() >= 16
                    ? static_cast<int>(reinterpret_cast<const std::uint32_t*>(frame.constData())[2])
                    : 0;
            copies.push_back({{at->dst_x, at->dst_y, geometry->width, geometry->height}, top});
        }
        std::free(geometry);
        std::free(at);
    }
    return copies;
}

// Off the same window of another copy, as a title bar's height: without it the player would see
// one window where two are.
void MoveOffOtherCopies(QWidget* window) {
    const std::vector<OtherCopy> copies = OtherCopies(window);
    QScreen* screen = QGuiApplication::screenAt(window->geometry().topLeft());
    if (!screen) screen = window->screen();
    if (copies.empty() || !screen || !screen->handle()) return;
    const QPlatformScreen* device = screen->handle();
    const double scale = screen->devicePixelRatio() / device->devicePixelRatio();
    const QPoint origin = device->geometry().topLeft();
    const QRect area = device->availableGeometry();
    const QRect client = window->geometry();
    const QPoint stored = client.topLeft() - origin;
    PixelBox placed{origin.x() + detail::DevicePixel(stored.x(), scale),
                    origin.y() + detail::DevicePixel(stored.y(), scale),
                    detail::DevicePixel(client.width(), scale),
                    detail::DevicePixel(client.height(), scale)};
    const PixelBox before = placed;
    for (std::size_t pass = 0; pass <= copies.size(); ++pass) {
        const PixelBox was = placed;
        for (const OtherCopy& other : copies)
            placed = OffsetFromOtherCopy(placed, other.client, other.titleBar,
                                         {area.x(), area.y(), area.width(), area.height()});
        if (placed == was) break;
    }
    if (placed == before) return;
    const QPoint logical(detail::LogicalAtOrAfter(placed.left - origin.x(), scale),
                         detail::LogicalAtOrAfter(placed.top - origin.y(), scale));
    window->setGeometry(QRect(logical + origin, client.size()));
}

}  // namespace

void ScreenPlacement::KeepOnScreen(QWidget* window) {
    MoveOffOtherCopies(window);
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
