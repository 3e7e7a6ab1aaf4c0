#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "AccessibleAlert.h"
#include "Board.h"
#include "DialogFont.h"
#include "EventLoop.h"
#include "Form1Frontend.h"
#include "Form1Logic.h"
#include "PictureCell.h"
#include "PictureSet.h"
#include "Timer.h"
#include "Window.h"
#include "WindowIcons.h"

namespace quorvane {

class frmAbout;

// The game's main window on Win32: the menu, nine picture cells over the board and the
// game-over timer. Their events go to the shared Form1Logic, which says what to show.
class Form1 : public Window, private Form1Frontend {
public:
    // Menu command ids; clear of IDOK and IDCANCEL, which the dialog keys send.
    static constexpr UINT kHajimeId = 101;
    static constexpr UINT kVarId = 102;
    static constexpr UINT_PTR kTimer1Id = 1;

    // Without a source the board draws from the clock. Creates the window with all its
    // controls and runs its load event; it is not shown yet. `pictures`, if given, are used
    // when they are for the window's density, and may still be decoding; the sets it makes for
    // other densities are made as they are.
    explicit Form1(EventLoop& loop, std::unique_ptr<UniformSource> source = nullptr,
                   std::unique_ptr<PictureSet> pictures = nullptr);
    ~Form1() override;

    // Makes it visible and brings it to the front.
    void Show(int showCommand = SW_SHOWNORMAL);

    const Board& board() const { return logic_.board(); }
    const PictureSet& pictures() const { return *pictures_; }
    const PictureCell& cell(int k) const { return cells_[static_cast<std::size_t>(k - 1)]; }
    const Timer& timer1() const { return Timer1_; }
    // The open About window, if any.
    frmAbout* about() const;
    int dpi() const { return dpi_; }
    // The board's state as a whole for assistive technology (UTF-8): empty, or the game over.
    const std::string& boardStatus() const { return boardStatus_; }

private:
    void SetCellPicture(int k, Picture picture) override;
    void SetCellEnabled(int k, bool enabled) override;
    void SetCellName(int k, const std::string& name) override;
    void SetBoardStatus(const std::string& status) override;
    void Announce(const std::string& text) override;
    void SetTimer1Enabled(bool enabled) override;
    bool AboutOpen() const override;
    bool AboutMinimized() const override;
    void OpenAbout() override;
    void RestoreAbout() override;
    void BringAboutForward() override;
    void LeaveAboutAlone() override;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Places the cells and sizes the window for `dpi`, on the place the system suggests for a
    // new density if given.
    void Layout(int dpi, const RECT* suggested);
    // Before the first show: off the main window of another copy of the game, which starts
    // from the same stored place.
    void MoveOffOtherCopies();
    // Has the system draw the menu in its menu font for `dpi` if that shows every caption,
    // else draws it here in a face that does.
    void ApplyMenuFont(int dpi);
    void MeasureMenuItem(MEASUREITEMSTRUCT& item) const;
    void DrawMenuItem(const DRAWITEMSTRUCT& item) const;
    // While the skull shows, decodes the game-over picture that the tick will show.
    void DecodeGameOverAhead();
    void CellKey(GridKey key, bool repeat);
    void CellFocused(int k);
    // Shows the cursor: its cell is Tab's stop and, with `takeFocus`, gets the focus; the
    // focus cue shows while the player uses the keyboard.
    void FollowCursor(bool takeFocus);
    PictureCell& cellAt(int k) { return cells_[static_cast<std::size_t>(k - 1)]; }

    EventLoop& loop_;
    Form1Logic logic_;
    int dpi_ = 96;
    std::unique_ptr<PictureSet> pictures_;
    std::array<PictureCell, Board::kCells> cells_;
    Timer Timer1_;
    WindowIcons icons_;
    // The cell that carries WS_TABSTOP.
    int tabStop_ = 1;
    bool cellHadFocus_ = false;
    bool restoringFocus_ = false;
    std::string boardStatus_;
    // The bar, its drop-down, and the captions of the bar's item and the drop-down's two,
    // which the menu's item data count.
    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
    std::array<std::wstring, 3> menuTexts_;
    std::unique_ptr<DialogFont> menuFont_;
    // The news that no focused cell's new name tells screen readers; made with the window.
    AccessibleAlert* news_ = nullptr;
    // Outlives this window: closing the game leaves it open.
    std::unique_ptr<frmAbout> about_;
};

}  // namespace quorvane
