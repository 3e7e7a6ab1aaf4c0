#pragma once

#include <memory>

#include "Board.h"
#include "BoardApplier.h"
#include "Form1Frontend.h"
#include "GridCursor.h"
#include "UniformSource.h"

namespace quorvane {

// The main window's behaviour, once for every toolkit: it owns the Board, its handlers call the
// board and apply the result to the window's controls, it keeps the one About window and the
// keyboard's cursor over the cells. A toolkit's window makes the controls, forwards their
// events here and does what it is told through Form1Frontend.
class Form1Logic {
public:
    // Without a source the board draws from the clock. The front end is only called from the
    // handlers, so it may still be under construction here.
    explicit Form1Logic(Form1Frontend& frontend, std::unique_ptr<UniformSource> source = nullptr);

    const Board& board() const { return Board_; }
    GridCursor& cursor() { return cursor_; }
    const GridCursor& cursor() const { return cursor_; }

    void Form_Load();
    void hajime_Click();
    // Opens the About window, or brings the open one forward, restored.
    void var_Click();
    // Ignored while the cells are disabled: a click the toolkit let through after the fatal
    // one, or a key press on a disabled cell.
    void Image_Click(int k);
    // Ignored while Timer1 is off: a tick the queue held from before it was stopped.
    void Timer1_Timer();
    // The main window is closing; an open About window lives on as the last one, and keeps
    // itself from being lost minimized.
    void Form_Unload();

    // Shows the board on the controls again, as after a change of their pictures.
    void Apply();

private:
    Form1Frontend& frontend_;
    Board Board_;
    BoardApplier applier_;
    GridCursor cursor_;
};

}  // namespace quorvane
