/*
 * Locates the board inside the game's window and compares it, pixel for pixel, with a picture
 * composed from the built-in images. The constructor fixes all positions from one window
 * rectangle, so a moved window needs a new object. waitFor() and keeps() build the wanted picture
 * once and then poll the screen against it.
 */
#include "BoardScreen.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

namespace {
constexpr int kBoardWidth = 145;   // client width; the right cells lose one column
constexpr int kBoardHeight = 146;  // three rows on a 48-pixel pitch, 50 high
constexpr int kClientHeight = 149;
constexpr int kPitch = 48;
}  // namespace

BoardScreen::Faces BoardScreen::Uniform(const QString& name) {
    Faces f;
    f.fill(name);
    return f;
}

BoardScreen::Faces BoardScreen::Tiles(int first) {
    Faces f;
    for (int n = 0; n < 9; ++n) f[n] = QStringLiteral("Image%1").arg(first + n);
    return f;
}

BoardScreen::BoardScreen(XSession& x, QRect window, int scale) : x_(x), scale_(scale) {
    // Measured up from the window's bottom edge, so the height of the menu bar above need not be
    // known.
    board_ = QRect(window.x(), window.y() + window.height() - kClientHeight * scale_,
                   kBoardWidth * scale_, kBoardHeight * scale_);
    menu_ = QPoint(window.x() + 30 * scale_, (window.y() + board_.y()) / 2);
}

QPoint BoardScreen::cellCentre(int k) const {
    // Cell 6 has column 5 % 3 = 2 and row 5 / 3 = 1, so its centre is (121, 73) at scale 1.
    return board_.topLeft() +
           QPoint(((k - 1) % 3 * kPitch + 25) * scale_, ((k - 1) / 3 * kPitch + 25) * scale_);
}

QImage BoardScreen::expected(const Faces& faces) const {
    // The window's colour, from the client area's rows below the cells.
    const QRgb empty = x_.grab(QRect(board_.left(), board_.bottom() + 1, 1, 1)).pixel(0, 0);
    return Expected(faces, scale_, empty);
}

QImage BoardScreen::Expected(const Faces& faces, int scale, QRgb empty) {
    QImage canvas(QSize(kBoardWidth, kBoardHeight) * scale, QImage::Format_RGB32);
    // A picture that fails to load draws nothing, so the magenta shows and the comparison fails.
    canvas.fill(Qt::magenta);
    QPainter p(&canvas);
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    for (int k = 1; k <= 9; ++k) {
        const QPoint at((k - 1) % 3 * kPitch * scale, (k - 1) / 3 * kPitch * scale);
        if (faces[k - 1].isEmpty()) {
            p.fillRect(QRect(at, QSize(50, 50) * scale), QColor(empty));
            continue;
        }
        QImage picture(QStringLiteral(":/pictures/%1%2.png").arg(faces[k - 1], suffix));
        picture.setDevicePixelRatio(1);  // place device pixels
        p.drawImage(at, picture);
    }
    return canvas;
}

bool BoardScreen::waitFor(const Faces& faces, int timeoutMs) const {
    const QImage want = expected(faces);
    QElapsedTimer clock;
    clock.start();
    // Looks at least once, even with no time allowed.
    do {
        if (shows(want)) return true;
        QThread::msleep(5);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

bool BoardScreen::keeps(const Faces& faces, int ms) const {
    const QImage want = expected(faces);
    QElapsedTimer clock;
    clock.start();
    do {
        if (!shows(want)) return false;
        QThread::msleep(25);
    } while (clock.elapsed() < ms);
    return true;
}

void BoardScreen::choose(int index) {
    x_.click(menu_);
    // The menu needs time to open before it can take keys.
    QThread::msleep(300);
    // The first Down selects item 0, so item `index` takes index + 1 presses.
    for (int i = 0; i <= index; ++i) x_.key("Down");
    x_.key("Return");
}

void BoardScreen::click(int k) { x_.click(cellCentre(k)); }
