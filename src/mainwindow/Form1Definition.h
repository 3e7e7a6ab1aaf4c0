#pragma once

#include <array>

#include "Board.h"
#include "ControlDefinition.h"

namespace quorvane {

// The main window as designed, for every toolkit: captions (UTF-8), the menu and the places of
// the cells in twips.
struct Form1Definition {
    static constexpr const char* kName = "Form1";
    static constexpr const char* kCaption = "Form1";
    // The client area below the menu bar, and where it first appears on the screen.
    static constexpr TwipRect kClient{4440, 4425, 2175, 2235};

    // What assistive technology calls the board that holds the cells.
    static constexpr const char* kBoardName = "盤面";

    // One drop-down menu and its items, in order; no shortcuts, checks or separators.
    static constexpr ControlDefinition kMenu{"menu", "メニュー", {}};
    static constexpr ControlDefinition kHajime{"hajime", "はじめから", {}};
    static constexpr ControlDefinition kVar{"var", "バージョン", {}};

    // Cells sit on a 720-twip pitch; a cell's design size holds only until its first picture
    // is set, after which it is as large as its 50 x 50 picture.
    static constexpr int kCellPitch = 720;
    static constexpr int kColumns = 3;
    static constexpr ControlDefinition Cell(int k) {
        constexpr const char* names[] = {"Image3", "Image4", "Image5",  "Image6", "Image7",
                                         "Image8", "Image9", "Image10", "Image11"};
        const int row = (k - 1) / kColumns, col = (k - 1) % kColumns;
        return {names[k - 1], "", {col * kCellPitch, row * kCellPitch, 735, row == 2 ? 855 : 735}};
    }

    static constexpr const char* kTimer1 = "Timer1";
    static constexpr int kTimer1IntervalMs = Board::kGameOverDelayMs;
};

}  // namespace quorvane
