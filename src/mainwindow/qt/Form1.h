#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "Board.h"
#include "BoardApplier.h"
#include "Form1Controls.h"
#include "PictureSet.h"

class QAction;
class QMenu;
class QTimer;

namespace quorvane {

class CellGrid;
class PictureCell;
class PixelRatioWatcher;
class frmAbout;

// The game's main window: nine picture cells over the board, the menu and
// the game-over timer. Its handlers call the board and then apply it.
class Form1 : public QMainWindow, private Form1Controls {
    Q_OBJECT

public:
    // Without a source the board draws from the clock.
    explicit Form1(std::unique_ptr<UniformSource> source = nullptr);
    ~Form1() override;

    const Board& board() const { return Board_; }
    // The pictures the cells show now: those made for this window's screen.
    const PictureSet& pictures() const { return *pictures_; }
    // The open About window, if any.
    frmAbout* about() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void hajime_Click();
    void var_Click();
    // Shows the About window, restored, in front and active.
    void BringAboutForward();
    void Image_Click(int k);
    void Timer1_Timer();
    // Shows the board's faces, enabled flag and timer state.
    void Apply();
    // Shows the cells with the artwork made for this ratio, if they are not already.
    void UsePicturesFor(qreal devicePixelRatio);
    const PictureSet& PicturesFor(qreal devicePixelRatio);

    void SetCellPicture(int k, Picture picture) override;
    void SetCellEnabled(int k, bool enabled) override;
    void SetCellName(int k, const std::string& name) override;
    void SetBoardStatus(const std::string& status) override;
    void SetTimer1Enabled(bool enabled) override;

    Board Board_;
    BoardApplier applier_;
    // One set per scale, made when a screen of that scale first needs it.
    std::array<std::unique_ptr<PictureSet>, 2> pictureSets_;
    const PictureSet* pictures_ = nullptr;
    PixelRatioWatcher* ratioWatcher_ = nullptr;
    QMenu* menu_;
    QAction* hajime_;
    QAction* var_;
    CellGrid* client_;
    std::array<PictureCell*, Board::kCells> cells_{};
    QTimer* Timer1_;
    // Not owned: the About window lives on when this window closes.
    QPointer<frmAbout> about_;
};

}  // namespace quorvane
