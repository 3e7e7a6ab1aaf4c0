#include "PictureCell.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvane {

PictureCell::PictureCell(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCell::setPicture(const QPixmap& picture) {
    // The same image again (every game-over tick) needs no repaint.
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    resize(picture_.deviceIndependentSize().toSize());
    update();
}

QSize PictureCell::sizeHint() const { return picture_.deviceIndependentSize().toSize(); }

void PictureCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PictureCell::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a left press and release over the cell, as with a button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && isEnabled()) emit clicked();
}

}  // namespace quorvane
