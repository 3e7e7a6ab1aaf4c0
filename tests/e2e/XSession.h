#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// A connection to the X server that drives a program as a person would:
// XTest pointer and key events, and screenshots read back from the screen.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return display_ != nullptr; }

    // Absolute geometry of the mapped, viewable top-level window with this
    // title, if there is one.
    std::optional<QRect> findWindow(const QString& title) const;
    std::optional<QRect> waitForWindow(const QString& title, int timeoutMs) const;

    QImage grab(const QRect& area) const;
    void click(QPoint at);
    // Asks the window to close, as a window manager's close box does.
    bool closeWindow(const QString& title);
    // Presses and releases the key of an X keysym name such as "Down".
    void key(const char* keysymName);

private:
    unsigned long windowId(const QString& title, QRect* geometry) const;

    struct _XDisplay* display_;
};
