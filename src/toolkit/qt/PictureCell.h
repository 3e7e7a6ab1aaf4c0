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

    // What a click does, for the keyboard and assistive technology: nothing while disabled.
    void press();

    // The cell takes no focus itself; the grid that holds it keeps the keyboard focus and
    // marks the cell it rests on. The frame is drawn only while the player uses the keyboard.
    void setKeyboardFocus(bool focused);
    bool hasKeyboardFocus() const { return keyboardFocus_; }
    void setFocusFrame(bool shown);
    bool hasFocusFrame() const { return focusFrame_; }

    QSize sizeHint() const override;

signals:
    void clicked();
    // Assistive technology asks to move the keyboard focus onto this cell.
    void focusRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
    bool keyboardFocus_ = false;
    bool focusFrame_ = false;
};

}  // namespace quorvane
