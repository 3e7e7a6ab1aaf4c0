#include "Timer.h"

namespace quorvane {

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // SetTimer again would restart the count
    enabled_ = enabled;
    if (!window_ || !IsWindow(window_)) return;
    if (enabled)
        SetTimer(window_, id_, intervalMs_, nullptr);
    else
        KillTimer(window_, id_);
}

}  // namespace quorvane
