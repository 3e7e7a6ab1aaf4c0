#include "TaskbarHint.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "XcbAtom.h"

namespace quorvane {

namespace {

// Adds the skip states to those already on the unmapped window; Qt merges its own in at map.
void AddSkipStates(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t state = XcbAtom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = XcbAtom(c, name);
        if (skip != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), skip) == atoms.end())
            atoms.push_back(skip);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

}  // namespace

void TaskbarHint::Skip(QWidget* window) { new TaskbarHint(window); }

TaskbarHint::TaskbarHint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool TaskbarHint::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes after the native window is made and before it is mapped.
    if (event->type() == QEvent::Show) {
        // The constructor installs the filter on a QWidget and nothing else does, so the cast
        // holds.
        auto* window = static_cast<QWidget*>(watched);
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        // The offscreen platform answers too, without a connection.
        if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
            AddSkipStates(x11->connection(), static_cast<xcb_window_t>(window->winId()));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
