#include "XSession.h"

// Qt's headers go first: Xlib defines macros such as Bool that break them.
#include <QElapsedTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {
// Windows come and go while we look at them; a vanished one is not an error.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreXErrors); }

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
}

namespace {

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

unsigned long XSession::windowId(const QString& title, QRect* geometry) const {
    Display* d = display_;
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(d, children[i], &attrs) || attrs.map_state != IsViewable)
            continue;
        if (windowTitle(d, children[i]) != title) continue;
        found = children[i];
        int x, y;
        Window child;
        XTranslateCoordinates(d, found, root, 0, 0, &x, &y, &child);
        if (geometry) *geometry = QRect(x, y, attrs.width, attrs.height);
    }
    if (children) XFree(children);
    return found;
}

std::optional<QRect> XSession::findWindow(const QString& title) const {
    QRect geometry;
    if (!windowId(title, &geometry)) return std::nullopt;
    return geometry;
}

bool XSession::closeWindow(const QString& title) {
    const Window w = windowId(title, nullptr);
    if (!w) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &event);
    XSync(display_, False);
    return true;
}

std::optional<QRect> XSession::waitForWindow(const QString& title, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (auto rect = findWindow(title)) return rect;
        QThread::msleep(20);
    }
    return std::nullopt;
}

QImage XSession::grab(const QRect& area) const {
    XImage* xi = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                           static_cast<unsigned>(area.width()),
                           static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    QImage image(area.size(), QImage::Format_RGB32);
    if (!xi) return QImage();
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(xi, x, y);
            image.setPixel(x, y, qRgb((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
        }
    XDestroyImage(xi);
    return image;
}

void XSession::click(QPoint at) {
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XSession::key(const char* keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}
