#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Dom.h"
#include "Form1Frontend.h"
#include "Form1Logic.h"
#include "MenuBar.h"

namespace quorvane {

class frmAbout;

// The game's main window as the page: the menu bar and the nine cells that the page's HTML
// already shows with the title, the game-over timer and the hidden picture holders. Their
// events go to the shared Form1Logic, which says what to show.
class Form1 : private Form1Frontend {
public:
    explicit Form1(std::unique_ptr<UniformSource> source = nullptr);
    ~Form1() override;

    // The open About window, if any.
    frmAbout* about() const { return about_.get(); }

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

    void CellKey();
    // The keyboard's cursor onto the cells: the one Tab stop and the focus frame.
    void ShowCursor();

    Form1Logic logic_;
    std::array<std::optional<Picture>, Board::kCells> shown_{};
    std::unique_ptr<MenuBar> menu_;
    dom::IntervalTimer Timer1_;
    std::unique_ptr<frmAbout> about_;
    int announcements_ = 0;
    // A Tab key went down since the last focus change: the focus came by keyboard.
    bool tabbing_ = false;
    dom::Listeners listeners_;
};

}  // namespace quorvane
