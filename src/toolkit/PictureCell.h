#pragma once

#include <QPixmap>
#include <QWidget>

namespace quorvane {

// Shows one pixmap unscaled from its top-left corner and takes its logical
// size. Disabled it ignores the mouse but looks exactly the same: no style
// greys the picture out, because the widget paints it itself.
class PictureCell : public QWidget {
    Q_OBJECT

public:
    explicit PictureCell(QWidget* parent = nullptr);

    // Shares the given pixmap; nothing is copied.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

}  // namespace quorvane
