#pragma once

#include <QWidget>

namespace quorvane {

// The title bar that a fixed window draws itself where the compositor leaves the frame to the
// program (Wayland without xdg-decoration, as mutter and weston): the icon, the title and only
// a close box, so no maximize or minimize is offered; a right-click opens the compositor's
// window menu. The compositor may still make the window larger (maximized, fullscreen, tiled);
// the window then follows it and keeps its content at its size in the top-left corner.
class ClientDecoration : public QWidget {
    Q_OBJECT

public:
    // Whether windows on this platform are framed by the program rather than the desktop: on
    // Wayland, unless the compositor offers to draw frames itself (xdg-decoration, as KWin).
    static bool ProgramDrawsFrames();
    // Puts a title bar on top of a window that was made fixed-size; call before it is shown.
    static ClientDecoration* Install(QWidget* window);

    // The close box, in this widget's coordinates.
    QRect closeBox() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    explicit ClientDecoration(QWidget* window);
    // Makes room for the bar and lets the window grow past its design size.
    void MakeRoom();

    QWidget* window_;
    bool roomMade_ = false;
    bool pressedOnClose_ = false;
};

}  // namespace quorvane
