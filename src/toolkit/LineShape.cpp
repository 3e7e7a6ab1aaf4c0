#include "LineShape.h"

#include <QPainter>
#include <QPen>

namespace quorvane {

LineShape::LineShape(QLine line, QColor colour, int width, QWidget* parent)
    : QWidget(parent), line_(line), colour_(colour), width_(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Cover the line with its full width; anything past the parent is clipped.
    const int half = width_ / 2;
    setGeometry(QRect(line_.p1(), line_.p2()).normalized().adjusted(-half, -half, width_ - half,
                                                                    width_ - half));
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Square caps and a pixel grid: a 2-pixel line covers exactly 2 rows.
    QPen pen(colour_, width_, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    painter.translate(-pos());
    const QPointF shift(width_ % 2 ? 0.5 : 0.0, width_ % 2 ? 0.5 : 0.0);
    painter.drawLine(QPointF(line_.p1()) + shift, QPointF(line_.p2()) + shift);
}

}  // namespace quorvane
