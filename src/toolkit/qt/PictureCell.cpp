#include "PictureCell.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "GridCursor.h"
#include "PictureCellAccessible.h"

namespace quorvane {

namespace {
constexpr int kFrameInset = GridCursor::kFrameInset;
constexpr int kFrameWidth = 2;
}  // namespace

PictureCell::PictureCell(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    static const bool installed = [] {
        QAccessible::installFactory(&PictureCellAccessible::Create);
        return true;
    }();
    (void)installed;
}

void PictureCell::setPicture(const QPixmap& picture) {
    // The same image again (every game-over tick) needs no repaint.
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    resize(picture_.deviceIndependentSize().toSize());
    update();
}

void PictureCell::press() {
    if (isEnabled()) emit clicked();
}

void PictureCell::setKeyboardFocus(bool focused) { keyboardFocus_ = focused; }

void PictureCell::setFocusFrame(bool shown) {
    if (shown == focusFrame_) return;
    focusFrame_ = shown;
    update();
}

QSize PictureCell::sizeHint() const { return picture_.deviceIndependentSize().toSize(); }

void PictureCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    if (!focusFrame_) return;
    // A highlight ring with a white edge on either side shows on light and dark pictures.
    const QRect ring = rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, kFrameWidth + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(ring).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth,
                        Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(ring).adjusted(1, 1, -1, -1));
}

void PictureCell::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left press and release over the cell, as with a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) press();
}

}  // namespace quorvane
