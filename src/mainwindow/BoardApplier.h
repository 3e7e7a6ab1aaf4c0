#pragma once

#include <array>
#include <optional>
#include <string>

#include "Board.h"
#include "Form1Controls.h"

namespace quorvane {

// Shows a Board on a main window's controls, the same way on every toolkit.
class BoardApplier {
public:
    // Every face and enabled flag is applied each time (a tick re-applies all nine faces). A
    // cell's name and the timer are touched only when they change: a screen reader hears of
    // every name set, and enabling a running timer again would restart its count.
    // A reveal and the game over are also announced once, when they happen; a new game or the
    // title board is not: the player asked for it and the cells' names say it.
    void Apply(const Board& board, Form1Controls& controls);

    // What a screen reader says for cell k showing the face: "マス１：ＯＫ".
    static std::string CellName(int k, CellFace face);
    // What a screen reader hears about the whole board: the game over, or nothing.
    static std::string BoardStatus(const Board& board);

private:
    std::array<std::string, Board::kCells> names_;
    std::string status_;
    std::optional<bool> timer1Enabled_;
};

}  // namespace quorvane
