/*
 * Draws a line in a widget just large enough for the box that LineBetween computes, with the pen
 * shifted so that the stroke starts at its end pixels.
 */
#include "LineShape.h"

#include <QPainter>
#include <QPen>

namespace quorvane {

LineShape::LineShape(QLine line, QColor colour, int width, QWidget* parent)
    : QWidget(parent),
      line_(line),
      geometry_(LineBetween({line.x1(), line.y1()}, {line.x2(), line.y2()}, width)),
      colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const PixelBox& box = geometry_.box;
    setGeometry(box.left, box.top, box.width, box.height);
}

void LineShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, geometry_.width, Qt::SolidLine, Qt::SquareCap));
    // A square-capped pen centred half a width in covers the pixels from each end on.
    const double half = geometry_.width / 2.0;
    // With width 4 and from.x 0 on a horizontal line, the pen's centre starts at 2 and the square
    // cap reaches back 2, so painting begins at 0.
    painter.drawLine(QPointF(geometry_.from.x + half, geometry_.from.y + half),
                     QPointF(geometry_.to.x + half, geometry_.to.y + half));
}

}  // namespace quorvane
