#pragma once

namespace quorvane {

// A move of the keyboard focus in a grid of cells laid out row by row (the last row may be
// short); a move off an edge stays on the cell. GridCursor turns the grid's arrow keys into it.
enum class GridStep { Left, Right, Up, Down };

// The 0-based index of the cell a step from `current` reaches.
constexpr int GridNeighbour(int current, int count, int columns, GridStep step) {
    const int column = current % columns;
    switch (step) {
        case GridStep::Left:
            return column > 0 ? current - 1 : current;
        case GridStep::Right:
            return column + 1 < columns && current + 1 < count ? current + 1 : current;
        case GridStep::Up:
            return current >= columns ? current - columns : current;
        case GridStep::Down:
            return current + columns < count ? current + columns : current;
    }
    return current;
}

}  // namespace quorvane
