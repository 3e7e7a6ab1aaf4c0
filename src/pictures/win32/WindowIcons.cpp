/*
 * Loads the program's icon at the big and small edges for one density and hands both to a window
 * through WM_SETICON. This object owns the two handles and destroys them when new ones replace
 * them or when it ends itself.
 */
#include "WindowIcons.h"

namespace quorvane {
namespace {

HICON LoadProgramIcon(int metric, int dpi) {
    const int edge = WindowIcons::EdgeAt(metric, dpi);
    // Without LR_SHARED the handle is the caller's own, so DestroyIcon has to free it.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         edge, edge, LR_DEFAULTCOLOR));
}

}  // namespace

WindowIcons::~WindowIcons() { Release(); }

int WindowIcons::EdgeAt(int metric, int dpi) {
    return GetSystemMetricsForDpi(metric, static_cast<UINT>(dpi));
}

void WindowIcons::Apply(HWND window, int dpi) {
    // A null handle left by a failed load makes the next call at the same density try again.
    if (dpi == dpi_ && big_ && small_) return;
    HICON oldBig = big_, oldSmall = small_;
    big_ = LoadProgramIcon(SM_CXICON, dpi);
    small_ = LoadProgramIcon(SM_CXSMICON, dpi);
    dpi_ = dpi;
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_));
    if (oldBig) DestroyIcon(oldBig);
    if (oldSmall) DestroyIcon(oldSmall);
}

void WindowIcons::Release() {
    if (big_) DestroyIcon(big_);
    if (small_) DestroyIcon(small_);
    big_ = small_ = nullptr;
}

}  // namespace quorvane
