#pragma once

#include "GridStep.h"

namespace quorvane {

// The keys a grid of cells answers, as each toolkit maps its own onto them.
enum class GridKey { Left, Right, Up, Down, Press };

// Where the keyboard rests in a grid of cells, and when that shows: the part of a cell grid
// that no toolkit needs to write again. It may rest on a disabled cell. The focus frame is
// drawn on the current cell while the grid has the focus and the player uses the keyboard:
// Tab, an arrow or a press key starts that use, and a mouse press anywhere ends it, so that a
// mouse player sees the board as it always was.
class GridCursor {
public:
    // Inside the 2-pixel overlaps with the neighbours, so that no later cell covers the frame.
    static constexpr int kFrameInset = 3;
    // The same in device pixels at `dpi`, where the overlaps grow with the density: rounded up,
    // so that the frame stays clear of them (3 px at 96 dpi, 6 at 192, 9 at 288).
    static constexpr int FrameInsetAt(int dpi) { return (kFrameInset * dpi + 95) / 96; }

    explicit GridCursor(int columns, int count = 0) : columns_(columns), count_(count) {}

    // The number of cells, laid out row by row.
    void SetCount(int count) { count_ = count; }

    // The 0-based cell the keyboard rests on; the first one at start.
    int current() const { return current_; }
    bool focused() const { return focused_; }
    bool keyboardUsed() const { return keyboardUsed_; }
    // Whether the current cell shows the focus frame.
    bool frameShown() const { return focused_ && keyboardUsed_; }

    // The grid took the focus: by Tab or Backtab, that is keyboard use; given by a click or
    // the window's activation it is not, and keyboard use stays as it was.
    void FocusIn(bool byKeyboard) {
        focused_ = true;
        if (byKeyboard) keyboardUsed_ = true;
    }
    void FocusOut() { focused_ = false; }
    // Tab while the grid is the window's only stop: the focus stays, the keyboard is in use.
    void TabInPlace() {
        if (focused_) keyboardUsed_ = true;
    }
    void MousePressed() { keyboardUsed_ = false; }
    // Assistive technology put the focus on a cell: no keyboard use.
    void MoveTo(int index) {
        if (index >= 0 && index < count_) current_ = index;
    }

    // A key down on the grid; `repeat` when the toolkit repeats a key held down. True when the
    // current cell is to be pressed: a held press key presses once, as a button does, and its
    // repeats do nothing. A held arrow goes on moving.
    bool Key(GridKey key, bool repeat) {
        keyboardUsed_ = true;
        switch (key) {
            case GridKey::Left:
                return Step(GridStep::Left);
            case GridKey::Right:
                return Step(GridStep::Right);
            case GridKey::Up:
                return Step(GridStep::Up);
            case GridKey::Down:
                return Step(GridStep::Down);
            case GridKey::Press:
                return !repeat && count_ > 0;
        }
        return false;
    }

private:
    bool Step(GridStep step) {
        if (count_ > 0) current_ = GridNeighbour(current_, count_, columns_, step);
        return false;
    }

    int columns_;
    int count_;
    int current_ = 0;
    bool focused_ = false;
    bool keyboardUsed_ = false;
};

}  // namespace quorvane
