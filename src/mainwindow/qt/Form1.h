#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "Board.h"
#include "Form1Frontend.h"
#include "Form1Logic.h"
#include "PictureSet.h"

class QAction;
class QMenu;
class QTimer;

namespace quorvane {

class Announcer;
class CellGrid;
class PictureCell;
class PixelRatioWatcher;
class frmAbout;

// The game's main window over Qt: nine picture cells over the board, the menu and the
// game-over timer. Their events go to the shared Form1Logic, which says what to show.
class Form1 : public QMainWindow, private Form1Frontend {
    Q_OBJECT

public:
    // Without a source the board draws from the clock.
    explicit Form1(std::unique_ptr<UniformSource> source = nullptr);
    ~Form1() override;

    const Board& board() const { return logic_.board(); }
    // The pictures the cells show now: those made for this window's screen.
    const PictureSet& pictures() const { return *pictures_; }
    // The open About window, if any.
    frmAbout* about() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the cells with the artwork made for this ratio, if they are not already.
    void UsePicturesFor(qreal devicePixelRatio);
    const PictureSet& PicturesFor(qreal devicePixelRatio);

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

    Form1Logic logic_;
    // One set per ratio, made when a screen of that ratio first needs it.
    std::vector<std::unique_ptr<PictureSet>> pictureSets_;
    const PictureSet* pictures_ = nullptr;
    PixelRatioWatcher* ratioWatcher_ = nullptr;
    QMenu* menu_;
    QAction* hajime_;
    QAction* var_;
    CellGrid* client_;
    std::array<PictureCell*, Board::kCells> cells_{};
    Announcer* announcer_;
    QTimer* Timer1_;
    // Not owned: the About window lives on when this window closes.
    QPointer<frmAbout> about_;
};

}  // namespace quorvane
