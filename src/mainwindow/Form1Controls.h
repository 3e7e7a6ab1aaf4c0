#pragma once

#include <string>

#include "Picture.h"

namespace quorvane {

// What the shared apply step asks of a toolkit's main window. Cells are numbered 1..9.
class Form1Controls {
public:
    virtual ~Form1Controls() = default;

    // Cell k shows the picture: the very image its hidden holder carries, not a copy.
    virtual void SetCellPicture(int k, Picture picture) = 0;
    // A disabled cell ignores the mouse but looks the same.
    virtual void SetCellEnabled(int k, bool enabled) = 0;
    // What assistive technology says for cell k (UTF-8).
    virtual void SetCellName(int k, const std::string& name) = 0;
    // What assistive technology hears about the whole board (UTF-8): empty, or the news that
    // the game is over. Called only on change, so the game over is told once.
    virtual void SetBoardStatus(const std::string& status) = 0;
    // What a screen reader says once, now, whatever has the focus (UTF-8): a revealed cell's
    // new name, or the game over.
    virtual void Announce(const std::string& text) = 0;
    // Enabling starts the 2000 ms afresh; disabling cancels the pending tick.
    virtual void SetTimer1Enabled(bool enabled) = 0;
};

}  // namespace quorvane
