/*
 * Drives and inspects programs on an X display through one Xlib connection: it finds top-level
 * windows, reads their properties and pixels, and sends input. Lookups by title walk the direct
 * children of the root and pass each through one shared check for viewability and title. To time a
 * start, call watchTopLevels() before launching and waitForMapped() after, as both work on this
 * connection's event queue. Methods that send input or requests end with XSync, so the server has
 * handled them on return, though the program may not have reacted yet. Use the methods that talk
 * to the server only when ok() is true.
 */
#include "XSession.h"

// Qt's headers go first: Xlib defines macros such as Bool that break them.
#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>

namespace {

// Windows come and go while we look at them (menus, ended programs): a
// vanished one is not an error.
int IgnoreVanishedWindows(Display*, XErrorEvent* e) {
    // Xlib's default handler ends the process on a protocol error. Here these three pass silently
    // and others are only printed, so callers must rely on the return values of their Xlib calls.
    if (e->error_code != BadWindow && e->error_code != BadDrawable && e->error_code != BadMatch)
        std::fprintf(stderr, "X error %d (request %d)\n", e->error_code, e->request_code);
    return 0;
}

// Reads only _NET_WM_NAME of type UTF8_STRING; a window without it gives an empty title. The
// length 1024 counts 32-bit units, so at most 4096 bytes are read.
QString windowTitle(Display* d, Window w) {
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<char*>(data), static_cast<int>(count));
    }
    if (data) XFree(data);
    return title;
}

}  // namespace

// The error handler belongs to the whole process, not to this connection.
XSession::XSession() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreVanishedWindows); }

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
}

std::uint64_t XSession::MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The cast comes before the multiplication to keep it in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// Shared test behind the title lookups and waitForMapped(). `geometry` may be null and is written
// only on success.
bool XSession::viewableWithTitle(unsigned long window, const QString& title,
                                 QRect* geometry) const {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display_, window, &attrs) || attrs.map_state != IsViewable)
        return false;
    if (windowTitle(display_, window) != title) return false;
    int x = 0, y = 0;
    Window child;
    // Translating the window's own origin (0, 0) gives its place on the screen without its border,
    // whatever its parent is.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    if (geometry) *geometry = QRect(x, y, attrs.width, attrs.height);
    return true;
}

// Stops at the first match. Children come bottom first, so of two windows with the same title the
// lower one wins. A window placed inside a window manager's frame is not a child of the root and
// is not found.
unsigned long XSession::windowId(const QString& title, QRect* geometry) const {
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        if (viewableWithTitle(children[i], title, geometry)) found = children[i];
    if (children) XFree(children);
    return found;
}

std::optional<QRect> XSession::findWindow(const QString& title) const {
    QRect geometry;
    if (!windowId(title, &geometry)) return std::nullopt;
    return geometry;
}

int XSession::countWindows(const QString& title) const {
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int count = 0;
    int found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count; ++i)
        if (viewableWithTitle(children[i], title, nullptr)) ++found;
    if (children) XFree(children);
    return found;
}

// Looks every 20 ms. With a timeout of 0 it gives up without looking once.
std::optional<QRect> XSession::waitForWindow(const QString& title, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (auto rect = findWindow(title)) return rect;
        QThread::msleep(20);
    }
    return std::nullopt;
}

void XSession::watchTopLevels() {
    // New top-level windows and their mapping are reported on the root.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // The selection must have reached the server before the program starts, or its first windows
    // could be missed. The loop then discards events already queued, which belong to earlier
    // windows.
    XSync(display_, False);
    XEvent e;
    while (XPending(display_)) XNextEvent(display_, &e);
}

std::optional<XSession::Mapped> XSession::waitForMapped(const QString& title, pid_t pid,
                                                        std::uint64_t deadlineNs) {
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const int fd = ConnectionNumber(display_);
    // Title and mapping may come in either order. If the window is mapped first, MapNotify fails
    // on the title and the later PropertyNotify succeeds; if the title is first, MapNotify
    // succeeds.
    while (MonotonicNs() < deadlineNs) {
        // Empty the queue before polling: events Xlib has already read no longer make the
        // descriptor readable.
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            Window candidate = 0;
            if (e.type == CreateNotify) {
                // A title set after mapping still has to be noticed.
                XSelectInput(display_, e.xcreatewindow.window, PropertyChangeMask);
            } else if (e.type == MapNotify) {
                candidate = e.xmap.window;
            } else if (e.type == PropertyNotify && e.xproperty.atom == netName) {
                candidate = e.xproperty.window;
            }
            QRect geometry;
            if (candidate && viewableWithTitle(candidate, title, &geometry))
                return Mapped{candidate, geometry, MonotonicNs()};
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;  // it died first
        pollfd p{fd, POLLIN, 0};
        // The 5 ms limit bounds how long the program's end or the deadline can go unnoticed while
        // no events arrive.
        poll(&p, 1, 5);
    }
    return std::nullopt;
}

bool XSession::stackedAbove(unsigned long upper, unsigned long lower) const {
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
    // The root's children come bottom first.
    int upperAt = -1, lowerAt = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == upper) upperAt = static_cast<int>(i);
        if (children[i] == lower) lowerAt = static_cast<int>(i);
    }
    if (children) XFree(children);
    // In the list {A, B, C}, C (2) is above A (0). A window that is not a child of the root stays
    // at -1 and gives false, so false does not prove the opposite order.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// The result can also be None (0) or PointerRoot (1), which are not windows.
unsigned long XSession::focusWindow() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

void XSession::bringToFront(unsigned long window) {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

std::vector<long> XSession::motifHints(unsigned long window) const {
    const Atom hints = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display_, window, hints, 0, 5, False, hints, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

std::optional<std::pair<QSize, QSize>> XSession::sizeLimits(unsigned long window) const {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return std::nullopt;
    // The flags tell which fields were set; without them a 0 would look like a limit.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return std::nullopt;
    return std::make_pair(QSize(hints.min_width, hints.min_height),
                          QSize(hints.max_width, hints.max_height));
}

QStringList XSession::atomsOf(unsigned long window, const char* property) const {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    QStringList names;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            // Any type but ATOM yields one "window" per item, so two items give two entries.
            if (type != XA_ATOM) {
                names << QStringLiteral("window");
                continue;
            }
            char* name = XGetAtomName(display_, values[i]);
            names << QString::fromLatin1(name ? name : "");
            if (name) XFree(name);
        }
    }
    if (data) XFree(data);
    return names;
}

bool XSession::hasProperty(unsigned long window, const char* property) const {
    // The server reports type None for a missing property, so an empty property still counts as
    // present.
    Atom type = None;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 1, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != None;
}

unsigned long XSession::transientFor(unsigned long window) const {
    Window owner = 0;
    return XGetTransientForHint(display_, window, &owner) ? owner : 0;
}

unsigned long XSession::rootWindow() const { return DefaultRootWindow(display_); }

bool XSession::isViewable(unsigned long window) const {
    XWindowAttributes attrs;
    return window && XGetWindowAttributes(display_, window, &attrs) &&
           attrs.map_state == IsViewable;
}

QImage XSession::grab(const QRect& area) const {
    XImage* xi = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                           static_cast<unsigned>(area.width()),
                           static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    // An area reaching beyond the screen fails with BadMatch, and the caller gets a null image.
    if (!xi) return QImage();
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(xi, x, y);
            // Expects pixels laid out as 0xRRGGBB: 0x8080c0 becomes 128, 128, 192.
            line[x] = qRgb((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
        }
    }
    XDestroyImage(xi);
    return image;
}

void XSession::moveTo(QPoint at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XSync(display_, False);
}

void XSession::click(QPoint at) {
    // The button events carry no position and act where the pointer is, so the move comes first.
    // The last argument is a delay, and CurrentTime is 0, meaning none.
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XSession::key(const char* keysymName) {
    // Only the key is looked up; no modifier is pressed, so "A" types a lower-case letter unless
    // Shift is already down.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void XSession::close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, which decides
    // itself whether to close.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// True means that a window was found and asked, not that it has closed.
bool XSession::closeWindow(const QString& title) {
    const Window w = windowId(title, nullptr);
    if (w) close(w);
    return w != 0;
}
