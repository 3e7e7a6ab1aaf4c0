/*
 * Feeds a widget's current device pixel ratio to a callback from two sources that both end in
 * Tell: events filtered from the widget, and the screen signal of its native window.
 */
#include "PixelRatioWatcher.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quorvane {

PixelRatioWatcher::PixelRatioWatcher(QWidget* window, std::function<void(qreal)> changed)
    : QObject(window), window_(window), changed_(std::move(changed)) {
    window_->installEventFilter(this);
    if (window_->windowHandle()) Tell();
}

bool PixelRatioWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::WinIdChange:  // a native window was made, maybe on another screen
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:  // the same screen, scaled anew
#endif
            Tell();
            break;
        default:
            break;
    }
    return false;
}

void PixelRatioWatcher::Tell() {
    QWindow* handle = window_->windowHandle();
    // A recreated native window is a new QWindow and needs its own connection; the comparison
    // keeps repeated calls from connecting the same one twice.
    if (handle && handle != handle_) {
        handle_ = handle;
        connect(handle, &QWindow::screenChanged, this, &PixelRatioWatcher::Tell);
    }
    changed_(window_->devicePixelRatio());
}

}  // namespace quorvane
