/*
 * Pumps the thread's messages until no window is left: Opened and Closed keep the list of windows
 * and the finished flag, and Run and DispatchPending both feed Dispatch, which offers a message to
 * the dialog windows before ordinary delivery.
 */
#include "EventLoop.h"

#include <algorithm>

namespace quorvane {

void EventLoop::Opened(HWND window, bool dialogKeys) {
    open_.push_back({window, dialogKeys});
    // A window opened after the last one closed lets a later Run loop again.
    finished_ = false;
}

void EventLoop::Closed(HWND window) {
    std::erase_if(open_, [window](const Open& o) { return o.window == window; });
    if (!open_.empty()) return;
    finished_ = true;
    // Run tests finished_ only between messages, so a blocked GetMessageW needs one more to
    // return.
    PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes GetMessage
}

int EventLoop::Run() {
    MSG message{};
    while (!finished_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return 1;
        Dispatch(message);
    }
    return 0;
}

void EventLoop::DispatchPending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            finished_ = true;
            return;
        }
        Dispatch(message);
    }
}

void EventLoop::Dispatch(MSG& message) {
    // By index: a key handled here may close a window and shrink the list.
    for (std::size_t i = 0; i < open_.size(); ++i)
        if (open_[i].dialogKeys && IsDialogMessageW(open_[i].window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace quorvane
