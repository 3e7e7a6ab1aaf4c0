#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

#include "XSession.h"

// The game's main window as seen on the screen: its board, found from the
// window's geometry, compared with the built-in pictures; its menu and cells
// driven with real input.
class BoardScreen {
public:
    // The picture name shown on each of the nine cells; an empty name for a cell without a
    // picture, which shows the window's own colour.
    using Faces = std::array<QString, 9>;
    static Faces Uniform(const QString& name);
    // Image(first) .. Image(first + 8).
    static Faces Tiles(int first);

    BoardScreen(XSession& x, QRect window, int scale = 1);

    const QRect& board() const { return board_; }
    QPoint cellCentre(int k) const;

    // The board as the game should draw it: cells in order, later on top.
    QImage expected(const Faces& faces) const;
    static QImage Expected(const Faces& faces, int scale, QRgb empty = qRgb(255, 0, 255));
    bool shows(const Faces& faces) const { return shows(expected(faces)); }
    bool shows(const QImage& board) const { return x_.grab(board_) == board; }
    bool waitFor(const Faces& faces, int timeoutMs) const;
    // True if the board shows exactly `faces` throughout the next `ms`.
    bool keeps(const Faces& faces, int ms) const;

    // Opens the menu with the mouse and picks item `index` (0-based) with the keyboard.
    void choose(int index);
    void click(int k);

private:
    XSession& x_;
    int scale_;
    QRect board_;
    QPoint menu_;
};
