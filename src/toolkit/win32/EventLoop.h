#pragma once

#include <windows.h>

#include <vector>

namespace quorvane {

// The program's one event loop. It knows its top-level windows and ends when the last one is
// gone; keys for a window opened as a dialog go through IsDialogMessage first (Tab, Enter,
// Escape).
class EventLoop {
public:
    void Opened(HWND window, bool dialogKeys);
    void Closed(HWND window);

    // Runs until no window is left (or WM_QUIT); returns the exit status.
    int Run();
    // Handles what is waiting in the queue, without waiting for more.
    void DispatchPending();
    bool finished() const { return finished_; }

private:
    void Dispatch(MSG& message);

    struct Open {
        HWND window;
        bool dialogKeys;
    };
    std::vector<Open> open_;
    bool finished_ = false;
};

}  // namespace quorvane
