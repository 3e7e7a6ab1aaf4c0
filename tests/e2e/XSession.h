#pragma once

#include <sys/types.h>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
    // How many mapped, viewable top-level windows have this title.
    int countWindows(const QString& title) const;

    // From now on, notice top-level windows as they appear; call it just
    // before starting a program, so that only its windows are seen.
    void watchTopLevels();
    struct Mapped {
        unsigned long window = 0;
        QRect geometry;              // absolute, client area of the top-level window
        std::uint64_t seenAtNs = 0;  // MonotonicNs() when it was found viewable
    };
    // Waits, after watchTopLevels(), until a top-level window with this title
    // is mapped and viewable; gives up when `pid` ends or at the deadline.
    std::optional<Mapped> waitForMapped(const QString& title, pid_t pid, std::uint64_t deadlineNs);

    // The mapped, viewable top-level window with this title, or 0.
    unsigned long findWindowId(const QString& title) const { return windowId(title, nullptr); }
    // Whether `upper` lies above `lower` in the stacking order of the top-level windows.
    bool stackedAbove(unsigned long upper, unsigned long lower) const;
    // The window that has the keyboard focus.
    unsigned long focusWindow() const;
    // Raises the window and gives it the focus, as a window manager does on a click.
    void bringToFront(unsigned long window);
    // The window's _MOTIF_WM_HINTS (flags, functions, decorations, ...), which tell a window
    // manager which buttons to draw; empty when there are none.
    std::vector<long> motifHints(unsigned long window) const;
    // The minimum and maximum size in the window's WM_NORMAL_HINTS, if it gives both.
    std::optional<std::pair<QSize, QSize>> sizeLimits(unsigned long window) const;
    // The names of the atoms in an ATOM or WINDOW property of a window; WINDOW values come
    // back as "window".
    QStringList atomsOf(unsigned long window, const char* property) const;
    bool hasProperty(unsigned long window, const char* property) const;
    // The window named by WM_TRANSIENT_FOR, 0 without one.
    unsigned long transientFor(unsigned long window) const;
    unsigned long rootWindow() const;
    bool isViewable(unsigned long window) const;  // false for 0

    QImage grab(const QRect& area) const;
    void click(QPoint at);
    void moveTo(QPoint at);
    // Presses and releases the key of an X keysym name such as "Down".
    void key(const char* keysymName);
    // Asks the window to close, as a window manager's close box does.
    void close(unsigned long window);
    bool closeWindow(const QString& title);

    static std::uint64_t MonotonicNs();

private:
    unsigned long windowId(const QString& title, QRect* geometry) const;
    bool viewableWithTitle(unsigned long window, const QString& title, QRect* geometry) const;

    struct _XDisplay* display_;
};
