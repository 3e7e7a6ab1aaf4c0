#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

#include "LineGeometry.h"

namespace quorvane {

// A straight line drawn on its parent; the parent clips it at its edge.
class LineShape : public QWidget {
    Q_OBJECT

public:
    // Ends in the parent's pixel coordinates; width in pixels.
    LineShape(QLine line, QColor colour, int width, QWidget* parent);

    QLine line() const { return line_; }
    QColor colour() const { return colour_; }
    int lineWidth() const { return geometry_.width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
    LineGeometry geometry_;  // as placed when it was made
    QColor colour_;
};

}  // namespace quorvane
