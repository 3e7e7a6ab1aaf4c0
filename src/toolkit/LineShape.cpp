#include "LineShape.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace quorvane {

LineShape::LineShape(QLine line, QColor colour, int width, QWidget* parent)
    : QWidget(parent), line_(line), colour_(colour), width_(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The pen lies below and to the right of the end points, so a line of width w
    // covers w whole pixel rows from its y. Anything past the parent is clipped.
    // (QRect::normalized() would lose a pixel for ends given right to left.)
    const QRect span(QPoint(std::min(line_.x1(), line_.x2()), std::min(line_.y1(), line_.y2())),
                     QPoint(std::max(line_.x1(), line_.x2()), std::max(line_.y1(), line_.y2())));
    setGeometry(span.adjusted(0, 0, width_, width_));
    origin_ = span.topLeft();
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::SquareCap));
    // Drawn from where it was placed, so that it moves with the widget.
    painter.translate(-origin_);
    const QPointF shift(width_ / 2.0, width_ / 2.0);
    painter.drawLine(QPointF(line_.p1()) + shift, QPointF(line_.p2()) + shift);
}

}  // namespace quorvane
