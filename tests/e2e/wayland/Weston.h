#pragma once

#include <QImage>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// What a test sees of the compositor that run-under-weston started: its screenshots, and the
// control module that acts as its window management and input.
namespace weston {

// The whole output, as weston's screenshooter sees it.
QImage Screenshot();
// Where `picture` appears, pixel for pixel, in `screen`.
std::optional<QPoint> Find(const QImage& screen, const QImage& picture);
// Waits until `board` is on the screen; QUORVANE_SHOTS names a folder for the screen if not.
std::optional<QPoint> WaitForBoard(const QImage& board, int timeoutMs);
// One command to the control module (WestonControl.cpp).
void Tell(const QString& command);
// A top-level window as the compositor has it.
struct Window {
    QRect geometry;  // its window geometry on the output
    bool active = false;
};
// The compositor's top-level windows by title.
QMap<QString, Window> Windows();
// The size of a window once it has settled on `want`, or what it last had.
QSize WaitForSize(const QString& title, QSize want);

}  // namespace weston
