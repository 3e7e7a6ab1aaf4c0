#include "ClientDecoration.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace quorvane {

namespace {
constexpr int kIconSize = 16;
constexpr int kPadding = 6;

// The bar's colours while its window is active or not.
struct Look {
    QColor background, text, line;
};

Look LookFor(const QPalette& palette, bool active) {
    // As desktop decorations do: the active window's bar a darker tone with its title in full
    // contrast, an inactive one's lighter with a greyed title. The close box is drawn in the
    // title's colour, which stays well apart from either background. The palette's inactive
    // group cannot tell them apart: most styles make it the same as the active one.
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (active) return {window.darker(125), text, palette.color(QPalette::Active, QPalette::Mid)};
    const QColor grey((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                      (text.blue() + window.blue()) / 2);
    return {window.darker(104), grey, palette.color(QPalette::Active, QPalette::Midlight)};
}

void* Resource(const char* name) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForIntegration(QByteArray(name)) : nullptr;
}

// Whether the compositor offers to draw the windows' frames (zxdg_decoration_manager_v1). Qt
// asks for them itself for every window that is not frameless. The globals are listed on a
// queue of this function's own, so no event of Qt's is dispatched meanwhile.
bool CompositorDrawsFrames() {
    auto* display = static_cast<wl_display*>(Resource("wl_display"));
    if (!display) return false;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    static const wl_registry_listener listener = {
        [](void* offered, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(offered) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    bool offered = false;
    wl_registry_add_listener(registry, &listener, &offered);
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0;
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return answered && offered;
}

// The compositor's menu for the window (move, always on top, close...), where the pointer is.
void ShowWindowMenu(QWidget* window, QPoint at) {
    QWindow* handle = window->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!handle || !native) return;
    auto* toplevel = static_cast<xdg_toplevel*>(
        native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"), handle));
    auto* seat = static_cast<wl_seat*>(Resource("wl_seat"));
    // The serial of the press that asks for it, the last input event Qt has seen.
    const auto serial = static_cast<uint32_t>(reinterpret_cast<quintptr>(Resource("serial")));
    if (!toplevel || !seat) return;
    xdg_toplevel_show_window_menu(toplevel, seat, serial, at.x(), at.y());
    if (auto* display = static_cast<wl_display*>(Resource("wl_display"))) wl_display_flush(display);
}
}  // namespace

bool ClientDecoration::ProgramDrawsFrames() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    static const bool compositorDraws = CompositorDrawsFrames();
    return !compositorDraws;
}

ClientDecoration* ClientDecoration::Install(QWidget* window) {
    return new ClientDecoration(window);
}

ClientDecoration::ClientDecoration(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(std::max(fontMetrics().height() + 2 * kPadding, kIconSize + 2 * kPadding));
    setGeometry(0, 0, window->width(), height());
    window->installEventFilter(this);
}

QRect ClientDecoration::closeBox() const {
    const int side = height() - 2 * kPadding;
    return QRect(width() - kPadding - side, kPadding, side, side);
}

void ClientDecoration::MakeRoom() {
    roomMade_ = true;
    const int bar = height();
    // Qt would hold the window to its fixed size against a maximized or fullscreen
    // configure, and the compositor ends a client whose size does not match it: keep only
    // the minimum and let the content keep its own size at the top left.
    if (QLayout* layout = window_->layout()) {
        window_->setContentsMargins(0, bar, 0, 0);
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        layout->activate();
    } else {
        const QSize design = window_->minimumSize();
        for (QObject* child : window_->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && widget != this && !widget->isWindow())
                widget->move(widget->pos() + QPoint(0, bar));
        }
        window_->setMinimumSize(design + QSize(0, bar));
        window_->resize(window_->minimumSize());
    }
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(0, 0, window_->width(), bar);
    raise();
}

bool ClientDecoration::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Polish && !roomMade_) MakeRoom();
        if (event->type() == QEvent::Resize) setGeometry(0, 0, window_->width(), height());
        if (event->type() == QEvent::WindowTitleChange ||
            event->type() == QEvent::WindowIconChange || event->type() == QEvent::ActivationChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void ClientDecoration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Look look = LookFor(palette(), window_->isActiveWindow());
    p.fillRect(rect(), look.background);
    p.setPen(look.line);
    p.drawLine(0, height() - 1, width(), height() - 1);

    int left = kPadding;
    const QIcon icon = window_->windowIcon();
    if (!icon.isNull()) {
        icon.paint(&p, QRect(left, (height() - kIconSize) / 2, kIconSize, kIconSize));
        left += kIconSize + kPadding;
    }
    const QRect box = closeBox();
    p.setPen(look.text);
    p.drawText(QRect(left, 0, box.left() - kPadding - left, height()),
               Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight,
                                        box.left() - kPadding - left));

    QPen cross(look.text, 2);
    p.setPen(cross);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF x = QRectF(box).adjusted(box.width() / 4.0, box.height() / 4.0, -box.width() / 4.0,
                                          -box.height() / 4.0);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.bottomLeft(), x.topRight());
}

void ClientDecoration::mousePressEvent(QMouseEvent* event) {
    // The bar is the whole window's top, at its origin: the window's coordinates are the bar's.
    if (event->button() == Qt::RightButton) ShowWindowMenu(window_, event->position().toPoint());
    if (event->button() != Qt::LeftButton) return;
    pressedOnClose_ = closeBox().contains(event->position().toPoint());
    if (!pressedOnClose_ && window_->windowHandle()) window_->windowHandle()->startSystemMove();
}

void ClientDecoration::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool click = pressedOnClose_ && closeBox().contains(event->position().toPoint());
    pressedOnClose_ = false;
    if (click) window_->close();
}

}  // namespace quorvane
