#pragma once

#include <windows.h>

namespace quorvane {

// A periodic timer of a window: its ticks arrive there as WM_TIMER with this id. Enabling a
// stopped timer starts the interval afresh; enabling a running one leaves its count alone.
class Timer {
public:
    Timer(UINT_PTR id, UINT intervalMs) : id_(id), intervalMs_(intervalMs) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { SetEnabled(false); }

    void Attach(HWND window) { window_ = window; }
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    UINT_PTR id() const { return id_; }
    UINT interval() const { return intervalMs_; }

private:
    HWND window_ = nullptr;
    UINT_PTR id_;
    UINT intervalMs_;
    bool enabled_ = false;
};

}  // namespace quorvane
