/*
 * Checks which calls BoardApplier makes on a window's controls as a Board moves from the title
 * through play to the end of a game. Each test changes a real Board, runs Apply, and reads what
 * RecordingControls noted. One applier serves a whole test, because much of what is checked is
 * what a later Apply leaves out after an earlier one. Where Apply stands between the moves
 * therefore matters: states passed through without it never reach the controls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardApplier.h"
#include "FixedSource.h"
#include "Form1Controls.h"

namespace quorvane {
namespace {

// Notes every call a toolkit's window would get.
class RecordingControls : public Form1Controls {
public:
    struct Cell {
        Picture picture = Picture::Image1;
        bool enabled = true;
        std::string name;
        // Counts calls, so that setting the same value again can be told from not setting it.
        int pictureSets = 0, nameSets = 0;
    };

    // Cells are numbered from 1 and the array from 0, so k must be 1 to Board::kCells; cell 9 is
    // cells[8].
    void SetCellPicture(int k, Picture picture) override {
        cells[k - 1].picture = picture;
        ++cells[k - 1].pictureSets;
    }
    void SetCellEnabled(int k, bool enabled) override { cells[k - 1].enabled = enabled; }
    void SetCellName(int k, const std::string& name) override {
        cells[k - 1].name = name;
        ++cells[k - 1].nameSets;
    }
    void SetBoardStatus(const std::string& status) override { statusCalls.push_back(status); }
    void Announce(const std::string& text) override { announced.push_back(text); }
    void SetTimer1Enabled(bool enabled) override { timerCalls.push_back(enabled); }

    Cell cells[Board::kCells];
    // These lists keep the calls in order, repeats included; an empty list means that no call was
    // made.
    std::vector<std::string> statusCalls;
    std::vector<std::string> announced;
    std::vector<bool> timerCalls;
};

class BoardApplierTest : public ::testing::Test {
protected:
    // The fixed draw makes cell 5 the skull, so the tests can lose on purpose and reveal other
    // cells without risk. The test that plays two games expects cell 5 to lose in both.
    BoardApplierTest()
        : board(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(5)})) {}

    void Apply() { applier.Apply(board, controls); }

    Board board;
    BoardApplier applier;
    RecordingControls controls;
};

TEST_F(BoardApplierTest, ShowsEveryFaceAndTheEnabledFlag) {
    board.ShowTitle();
    Apply();
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(controls.cells[k - 1].picture, TitleTilePicture(k));
        EXPECT_FALSE(controls.cells[k - 1].enabled);
    }
    // No Apply between the start and the reveal: the controls get only the final state, with cell
    // 2 open and the others hidden but enabled.
    board.StartGame();
    board.RevealCell(2);
    Apply();
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(controls.cells[k - 1].picture, k == 2 ? Picture::Image2 : Picture::Image1);
        EXPECT_TRUE(controls.cells[k - 1].enabled);
    }
}

// The second tick leaves the faces as they were, yet the pictures must be set again. The reveal
// and the first tick share one Apply, so two applies give exactly two sets per cell.
TEST_F(BoardApplierTest, EveryTickAppliesAllNineFacesAgain) {
    board.StartGame();
    board.RevealCell(5);
    board.TimerTick();
    Apply();
    board.TimerTick();
    Apply();
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(controls.cells[k - 1].picture, OutTilePicture(k));
        EXPECT_EQ(controls.cells[k - 1].pictureSets, 2);
    }
}

TEST_F(BoardApplierTest, NamesACellOnlyWhenItsNameChanges) {
    board.ShowTitle();
    Apply();
    board.StartGame();
    Apply();
    board.RevealCell(1);
    Apply();
    board.RevealCell(1);  // OK again: nothing new to hear
    Apply();
    EXPECT_EQ(controls.cells[0].name, "マス１：ＯＫ");
    EXPECT_EQ(controls.cells[0].nameSets, 3);  // title, question mark, OK
    EXPECT_EQ(controls.cells[8].name, "マス９：？");
    // Cell 9 is named for the title and for the question mark; revealing cell 1 must not name it
    // again.
    EXPECT_EQ(controls.cells[8].nameSets, 2);
}

TEST_F(BoardApplierTest, TouchesTheTimerOnlyWhenItsStateChanges) {
    board.ShowTitle();
    Apply();  // first apply: the timer is set off explicitly
    board.StartGame();
    Apply();
    board.RevealCell(5);
    Apply();
    board.TimerTick();
    Apply();  // armed still: enabling again would restart the 2000 ms
    board.TimerTick();
    Apply();
    board.StartGame();
    Apply();
    // Six applies, three calls: off at the title, on once the skull is revealed, and off again by
    // the time the new game is applied. Starting the first game adds none, as the timer is already
    // off.
    EXPECT_EQ(controls.timerCalls, (std::vector<bool>{false, true, false}));
}

TEST_F(BoardApplierTest, TellsOfTheGameOverOncePerGame) {
    const std::string over = "ゲームオーバー：ＯＵＴ！";
    board.ShowTitle();
    Apply();
    board.StartGame();
    board.RevealCell(1);
    Apply();
    board.RevealCell(5);  // the skull: the board is locked, the game-over picture not yet there
    Apply();
    // Losing alone sets no status; the text waits for the first tick, when the picture appears.
    EXPECT_TRUE(controls.statusCalls.empty());

    for (int tick = 0; tick < 3; ++tick) {  // every tick shows the picture again
        board.TimerTick();
        Apply();
    }
    EXPECT_EQ(controls.statusCalls, std::vector<std::string>{over});

    board.StartGame();
    Apply();
    board.RevealCell(5);
    Apply();
    board.TimerTick();
    Apply();
    // The middle call comes from applying the new game. After it the second loss must report the
    // same text again, so the applier may not suppress it as already told.
    EXPECT_EQ(controls.statusCalls, (std::vector<std::string>{over, "", over}));
}

TEST_F(BoardApplierTest, AnnouncesEachRevealAndTheGameOverOnceWhenTheyHappen) {
    board.ShowTitle();
    Apply();
    board.StartGame();
    Apply();
    EXPECT_TRUE(controls.announced.empty());  // the title and a new board are asked for

    board.RevealCell(2);
    Apply();
    board.RevealCell(2);  // nothing new
    Apply();
    board.RevealCell(5);
    Apply();
    for (int tick = 0; tick < 2; ++tick) {
        board.TimerTick();
        Apply();
    }
    // Applying an unchanged board must stay silent too.
    Apply();  // a later move redraws nothing new
    // Cell 2 is revealed twice but heard once, the skull is heard at its reveal, and the game over
    // at the first of the two ticks.
    EXPECT_EQ(controls.announced, (std::vector<std::string>{"マス２：ＯＫ", "マス５：ドクロ",
                                                            "ゲームオーバー：ＯＵＴ！"}));

    // Emptied so that the check below sees only what the new game adds. Its cells go back to the
    // question mark, which changes their names but is not announced.
    controls.announced.clear();
    board.StartGame();
    Apply();
    EXPECT_TRUE(controls.announced.empty());
}

struct NameCase {
    int cell;
    CellFace face;
    const char* name;
};

// The case's name, "Cell4Image1", and what ctest's name for it ends in.
std::string CaseName(const NameCase& c) {
    // GoogleTest requires unique names within a suite. Cell 9 occurs twice below, so the number
    // alone would not do; the picture's name tells the two apart.
    return "Cell" + std::to_string(c.cell) + c.face.pictureName();
}
// GoogleTest prints a parameter with this operator when a case fails; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << CaseName(c); }

class CellNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CellNames, SayWhatTheCellShows) {
    // CellName is called on the class, so these cases need neither a board nor an earlier Apply.
    EXPECT_EQ(BoardApplier::CellName(GetParam().cell, GetParam().face), GetParam().name);
}

// The expected names carry full-width digits, ９ and not 9. Title and OUT tiles appear with two
// cells each, to show that only the number in the name varies with the tile.
INSTANTIATE_TEST_SUITE_P(EveryFace, CellNames,
                         ::testing::Values(NameCase{1, CellFace::TitleTile(1), "マス１：タイトル"},
                                           NameCase{9, CellFace::TitleTile(9), "マス９：タイトル"},
                                           NameCase{4, CellFace::Hidden(), "マス４：？"},
                                           NameCase{2, CellFace::Safe(), "マス２：ＯＫ"},
                                           NameCase{7, CellFace::Dead(), "マス７：ドクロ"},
                                           NameCase{3, CellFace::OutTile(3), "マス３：ＯＵＴ！"},
                                           NameCase{9, CellFace::OutTile(9), "マス９：ＯＵＴ！"}),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace quorvane
