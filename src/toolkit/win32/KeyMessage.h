#pragma once

#include <windows.h>

#include "Keys.h"

namespace quorvane {

// A WM_KEYDOWN's virtual key in the codes the windows share, with the modifiers as the
// keyboard stood when the message was sent.
inline KeyDown KeyDownOf(WPARAM virtualKey) {
    Key key = Key::Other;
    switch (virtualKey) {
        case VK_LEFT:
            key = Key::Left;
            break;
        case VK_RIGHT:
            key = Key::Right;
            break;
        case VK_UP:
            key = Key::Up;
            break;
        case VK_DOWN:
            key = Key::Down;
            break;
        case VK_SPACE:
            key = Key::Space;
            break;
        case VK_RETURN:
            key = Key::Enter;
            break;
        case VK_ESCAPE:
            key = Key::Escape;
            break;
        default:
            break;
    }
    const auto held = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
    return {key,
            held(VK_CONTROL) || held(VK_MENU) || held(VK_SHIFT) || held(VK_LWIN) || held(VK_RWIN)};
}

}  // namespace quorvane
