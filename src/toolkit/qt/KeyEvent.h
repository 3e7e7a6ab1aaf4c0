#pragma once

#include <QKeyEvent>

#include "Keys.h"

namespace quorvane {

// Qt's key event in the codes the windows share.
inline KeyDown KeyDownOf(const QKeyEvent& event) {
    Key key = Key::Other;
    switch (event.key()) {
        case Qt::Key_Left:
            key = Key::Left;
            break;
        case Qt::Key_Right:
            key = Key::Right;
            break;
        case Qt::Key_Up:
            key = Key::Up;
            break;
        case Qt::Key_Down:
            key = Key::Down;
            break;
        case Qt::Key_Space:
            key = Key::Space;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = Key::Enter;
            break;
        case Qt::Key_Escape:
            key = Key::Escape;
            break;
        default:
            break;
    }
    // The key pad's flag only says where the key is.
    return {key, (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier};
}

}  // namespace quorvane
