#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "Board.h"
#include "BoardApplier.h"
#include "EventLoop.h"
#include "Form1Controls.h"
#include "PictureBitmaps.h"
#include "PictureCell.h"
#include "Timer.h"
#include "Window.h"

namespace quorvane {

class frmAbout;

// The game's main window on Win32: the menu, nine picture cells over the board and the
// game-over timer. Its handlers call the board and then apply it, as the Qt window does.
class Form1 : public Window, private Form1Controls {
public:
    // Menu command ids; clear of IDOK and IDCANCEL, which the dialog keys send.
    static constexpr UINT kHajimeId = 101;
    static constexpr UINT kVarId = 102;
    static constexpr UINT_PTR kTimer1Id = 1;

    // Without a source the board draws from the clock. Creates the window with all its
    // controls and runs its load event; it is not shown yet. `pictures`, if given, are used
    // when they are for the window's density, and may still be decoding.
    explicit Form1(EventLoop& loop, std::unique_ptr<UniformSource> source = nullptr,
                   std::unique_ptr<PictureBitmaps> pictures = nullptr);
    ~Form1() override;

    // Makes it visible and brings it to the front.
    void Show(int showCommand = SW_SHOWNORMAL);

    const Board& board() const { return Board_; }
    const PictureBitmaps& pictures() const { return *pictures_; }
    const PictureCell& cell(int k) const { return cells_[static_cast<std::size_t>(k - 1)]; }
    const Timer& timer1() const { return Timer1_; }
    // The open About window, if any.
    frmAbout* about() const;
    int dpi() const { return dpi_; }
    // What the board as a whole last told assistive technology (UTF-8).
    const std::string& boardStatus() const { return boardStatus_; }

private:
    void Form_Load();
    void hajime_Click();
    void var_Click();
    void Image_Click(int k);
    void Timer1_Timer();
    void Apply();

    void SetCellPicture(int k, Picture picture) override;
    void SetCellEnabled(int k, bool enabled) override;
    void SetCellName(int k, const std::string& name) override;
    void SetBoardStatus(const std::string& status) override;
    void SetTimer1Enabled(bool enabled) override;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Places the cells and sizes the window for `dpi`; keeps the top-left of `around`.
    void Layout(int dpi, const RECT* around);
    // The keyboard's cell: Tab enters the board there and the arrows move it.
    void FocusCell(int k);
    void MoveFocus(UINT arrow);
    void CellFocused(int k);
    void ShowFocusCue(bool show);
    PictureCell& cellAt(int k) { return cells_[static_cast<std::size_t>(k - 1)]; }

    EventLoop& loop_;
    Board Board_;
    BoardApplier applier_;
    int dpi_ = 96;
    std::unique_ptr<PictureBitmaps> pictures_;
    std::array<PictureCell, Board::kCells> cells_;
    Timer Timer1_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    int focusCell_ = 1;
    bool cellHadFocus_ = false;
    bool restoringFocus_ = false;
    std::string boardStatus_;
    // Outlives this window: closing the game leaves it open.
    std::unique_ptr<frmAbout> about_;
};

}  // namespace quorvane
