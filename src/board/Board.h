#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "CellFace.h"
#include "UniformSource.h"

namespace quorvane {

// The whole game state: nine faces, whether cells take clicks, whether the
// game-over timer runs, and which cell is fatal.
class Board {
public:
    static constexpr int kCells = 9;
    static constexpr int kGameOverDelayMs = 2000;

    // Without a source the board draws from the clock-seeded default.
    explicit Board(std::unique_ptr<UniformSource> source = nullptr);

    void ShowTitle();
    void StartGame();
    // k in 1..9; the window calls it only while cellsEnabled().
    void RevealCell(int k);
    // The window calls it only while timerArmed().
    void TimerTick();

    // k in 1..9.
    CellFace face(int k) const { return face_.at(static_cast<std::size_t>(k - 1)); }
    bool cellsEnabled() const { return cellsEnabled_; }
    bool timerArmed() const { return timerArmed_; }
    std::int16_t deadCell() const { return deadCell_; }

private:
    std::unique_ptr<UniformSource> source_;
    std::array<CellFace, kCells> face_{};
    bool cellsEnabled_ = false;
    bool timerArmed_ = false;
    std::int16_t deadCell_ = 0;
};

}  // namespace quorvane
