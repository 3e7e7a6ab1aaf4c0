#include "ClientDecoration.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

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
}  // namespace

bool ClientDecoration::ProgramDrawsFrames() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
