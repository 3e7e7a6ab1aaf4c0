#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

class QWidget;

namespace quorvane {

// Keeps a window's initial place on the screen's available area, frame included. A stored
// position that fits is kept as it is; one that would put part of the window or its frame off
// the work area (a small screen, a panel, or a large scale factor) is moved just enough, and to
// the area's top-left corner if the window is larger.
class ScreenPlacement : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Call once the window has its stored geometry, before it is shown.
    static void KeepOnScreen(QWidget* window);
    ~ScreenPlacement() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit ScreenPlacement(QWidget* window);
    // Fits the window; true once the window manager's frame was known for it.
    static bool Fit(QWidget* window);
    // Fits the window once its frame is known; `extentsSet` when the window manager just said
    // what it is.
    void FitWithFrame(bool extentsSet);

    QWidget* window_;
    std::uint32_t frameExtents_ = 0;
};

}  // namespace quorvane
