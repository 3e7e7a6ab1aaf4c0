#include "Board.h"

#include <cassert>
#include <cmath>

#include "ClockUniformSource.h"

namespace quorvane {

Board::Board(std::unique_ptr<UniformSource> source)
    : source_(source ? std::move(source) : std::make_unique<ClockUniformSource>()) {}

void Board::ShowTitle() {
    for (int n = 1; n <= kCells; ++n) face_[n - 1] = CellFace::TitleTile(n);
    cellsEnabled_ = false;
    timerArmed_ = false;
}

void Board::StartGame() {
    face_.fill(CellFace::Hidden());
    cellsEnabled_ = true;
    timerArmed_ = false;
    source_->Reseed();
    float r = source_->Next();
    // A draw outside [0, 1) breaks the source's promise: 1 would make cell 10,
    // which no click can reach, and NaN has no whole part at all.
    assert(r >= 0.0f && r < 1.0f);
    if (!(r >= 0.0f))
        r = 0.0f;
    else if (r >= 1.0f)
        r = std::nextafter(1.0f, 0.0f);
    deadCell_ = static_cast<std::int16_t>(std::floor(r * 9.0) + 1.0);
}

void Board::RevealCell(int k) {
    if (k < 1 || k > kCells) return;
    if (k != deadCell_) {
        face_[k - 1] = CellFace::Safe();
        return;
    }
    face_[k - 1] = CellFace::Dead();
    cellsEnabled_ = false;
    timerArmed_ = true;
}

void Board::TimerTick() {
    for (int n = 1; n <= kCells; ++n) face_[n - 1] = CellFace::OutTile(n);
}

}  // namespace quorvane
