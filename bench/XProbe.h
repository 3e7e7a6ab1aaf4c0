#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <optional>

// The driver's X connection: it watches top-level windows appear, and plays
// the game with XTest input and screen grabs.
class XProbe {
public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool ok() const { return display_ != nullptr; }

    // Throws away queued events; call just before starting the program so
    // that only its windows are seen.
    void drain();

    struct Mapped {
        unsigned long window = 0;
        QRect geometry;              // absolute, client area of the top-level window
        std::uint64_t seenAtNs = 0;  // CLOCK_MONOTONIC when it was found viewable
    };
    // Waits until a top-level window with this _NET_WM_NAME is mapped and
    // viewable; gives up when `pid` ends or at the deadline.
    std::optional<Mapped> waitForMapped(const QString& title, pid_t pid, std::uint64_t deadlineNs);

    QImage grab(const QRect& area) const;
    void click(QPoint at);
    void key(const char* keysymName);
    // Sends WM_DELETE_WINDOW, as a window manager's close box does.
    void close(unsigned long window);

private:
    bool viewableWithTitle(unsigned long window, const QString& title, QRect* geometry) const;

    struct _XDisplay* display_;
};

std::uint64_t monotonicNs();
