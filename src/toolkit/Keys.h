#pragma once

#include <optional>

#include "GridCursor.h"

namespace quorvane {

// A key down as every front end reports it: the toolkit's own key event normalised once into
// these codes, so that what a key does is decided here and nowhere else.
enum class Key { Other, Left, Right, Up, Down, Space, Enter, Escape };

struct KeyDown {
    Key key = Key::Other;
    // Ctrl, Alt, Shift or Meta held (a key pad's own flag is not a modifier).
    bool modified = false;
};

// What a key down does on a board of cells: an arrow moves, Space and Enter press. A modified
// key does nothing, so that Ctrl+arrow or Shift+Space never reveals a cell by accident and the
// toolkit may give it to its window.
constexpr std::optional<GridKey> GridKeyFor(KeyDown down) {
    if (down.modified) return std::nullopt;
    switch (down.key) {
        case Key::Left:
            return GridKey::Left;
        case Key::Right:
            return GridKey::Right;
        case Key::Up:
            return GridKey::Up;
        case Key::Down:
            return GridKey::Down;
        case Key::Space:
        case Key::Enter:
            return GridKey::Press;
        case Key::Escape:
        case Key::Other:
            break;
    }
    return std::nullopt;
}

}  // namespace quorvane
