/*
 * Plays the board's rules without a window: its four states, the moves between them, and how a
 * random draw picks the fatal cell. MakeBoard feeds the board draws worked out backwards from the
 * wanted cells, so a test knows where the skull lies. The transition table reaches a state, checks
 * it with ExpectState, takes one step and checks again. Later tests cover draws at and beyond the
 * edges of [0, 1), the pictures behind the cell faces, and the clock-seeded source, judged by
 * statistics.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "CellFace.h"
#include "ClockUniformSource.h"
#include "FixedSource.h"

// WebAssembly has no fork, so no death tests; its build has no assertions either, and the
// clamped results below are what it checks.
#if !GTEST_HAS_DEATH_TEST && defined(NDEBUG)
#define EXPECT_DEBUG_DEATH(statement, regex) static_cast<void>(statement)
#endif

namespace quorvane {
namespace {

float DrawFor(int k) { return FixedSource::DrawFor(k); }

// Each StartGame takes the next draw and the list wraps round: {5, 2} makes the fatal cells 5, 2,
// 5 and so on. A board that starts a game needs at least one cell here, since the source takes its
// index modulo the list's length.
Board MakeBoard(std::vector<int> fatalCells) {
    std::vector<float> draws;
    for (int k : fatalCells) draws.push_back(DrawFor(k));
    return Board(std::make_unique<FixedSource>(draws));
}

enum class State { Title, Playing, Dead, Out };

// Checks the board is in `state`; `safe` lists the cells already shown OK.
void ExpectState(const Board& b, State state, const std::set<int>& safe = {}) {
    for (int k = 1; k <= 9; ++k) {
        CellFace want;
        switch (state) {
            case State::Title:
                want = CellFace::TitleTile(k);
                break;
            case State::Out:
                want = CellFace::OutTile(k);
                break;
            case State::Playing:
            case State::Dead:
                want = safe.count(k) ? CellFace::Safe() : CellFace::Hidden();
                // Set last, so the skull wins over an OK on the same cell.
                if (state == State::Dead && k == b.deadCell()) want = CellFace::Dead();
                break;
        }
        EXPECT_EQ(b.face(k).pictureName(), want.pictureName()) << "cell " << k;
    }
    EXPECT_EQ(b.cellsEnabled(), state == State::Playing);
    // The timer stays armed once the board is out, not only while the skull shows.
    EXPECT_EQ(b.timerArmed(), state == State::Dead || state == State::Out);
}

struct Transition {
    std::string name;
    std::function<void(Board&)> reach;  // from a fresh board with fatal cells 5, then 2
    State from;
    std::set<int> safeBefore;
    std::function<void(Board&)> step;
    State to;
    std::set<int> safeAfter;
};

void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

void ToTitle(Board& b) { b.ShowTitle(); }
void ToPlaying(Board& b) {
    b.ShowTitle();
    b.StartGame();
}
// Relies on the first draw being cell 5, as in MakeBoard({5, 2}); with another fatal cell the
// click would only show OK.
void ToDead(Board& b) {
    ToPlaying(b);
    b.RevealCell(5);
}
void ToOut(Board& b) {
    ToDead(b);
    b.TimerTick();
}

class BoardTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(BoardTransitions, LeadsToTheExpectedState) {
    const Transition& t = GetParam();
    Board b = MakeBoard({5, 2});
    t.reach(b);
    ExpectState(b, t.from, t.safeBefore);
    t.step(b);
    ExpectState(b, t.to, t.safeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    StateTable, BoardTransitions,
    ::testing::Values(
        Transition{"TitleStart",
                   ToTitle,
                   State::Title,
                   {},
                   [](Board& b) { b.StartGame(); },
                   State::Playing,
                   {}},
        Transition{"PlayingSafeClick",
                   ToPlaying,
                   State::Playing,
                   {},
                   [](Board& b) { b.RevealCell(3); },
                   State::Playing,
                   {3}},
        Transition{"PlayingFatalClick",
                   ToPlaying,
                   State::Playing,
                   {},
                   [](Board& b) { b.RevealCell(5); },
                   State::Dead,
                   {}},
        Transition{"PlayingRestart",
                   [](Board& b) {
                       // An OK is on the board before the restart, so the empty safeAfter proves
                       // that StartGame wipes it.
                       ToPlaying(b);
                       b.RevealCell(1);
                   },
                   State::Playing,
                   {1},
                   [](Board& b) { b.StartGame(); },
                   State::Playing,
                   {}},
        Transition{
            "DeadTick", ToDead, State::Dead, {}, [](Board& b) { b.TimerTick(); }, State::Out, {}},
        Transition{"DeadRestart",
                   ToDead,
                   State::Dead,
                   {},
                   [](Board& b) { b.StartGame(); },
                   State::Playing,
                   {}},
        Transition{
            "OutTick", ToOut, State::Out, {}, [](Board& b) { b.TimerTick(); }, State::Out, {}},
        Transition{"OutRestart",
                   ToOut,
                   State::Out,
                   {},
                   [](Board& b) { b.StartGame(); },
                   State::Playing,
                   {}}),
    [](const ::testing::TestParamInfo<Transition>& info) { return info.param.name; });

TEST(Board, TitleLeavesCellsDisabledAndNoFatalCell) {
    Board b = MakeBoard({5});
    b.ShowTitle();
    EXPECT_EQ(b.deadCell(), 0);
    EXPECT_FALSE(b.cellsEnabled());
    EXPECT_FALSE(b.timerArmed());
    EXPECT_EQ(b.face(1).pictureName(), "Image13");
    EXPECT_EQ(b.face(9).pictureName(), "Image21");
}

TEST(Board, SafeCellsCanBeClickedRepeatedlyWithoutEndingTheGame) {
    Board b = MakeBoard({7});
    b.ShowTitle();
    b.StartGame();
    std::set<int> safe;
    for (int round = 0; round < 3; ++round) {
        for (int k = 1; k <= 9; ++k) {
            if (k == 7) continue;
            b.RevealCell(k);
            safe.insert(k);
        }
    }
    ExpectState(b, State::Playing, safe);
    EXPECT_EQ(b.deadCell(), 7);
}

TEST(Board, FatalFirstClickLocksTheBoard) {
    Board b = MakeBoard({1});
    b.ShowTitle();
    b.StartGame();
    b.RevealCell(1);
    ExpectState(b, State::Dead);
    EXPECT_EQ(b.face(1).pictureName(), "Image12");
}

TEST(Board, EveryStartReseedsAndDrawsAfresh) {
    int reseeds = 0;
    // The source writes through the pointer on each reseed, so the counter is declared before the
    // board and outlives it.
    Board b(std::make_unique<FixedSource>(std::vector<float>{DrawFor(3), DrawFor(8)}, &reseeds));
    b.ShowTitle();
    b.StartGame();
    EXPECT_EQ(b.deadCell(), 3);
    b.StartGame();
    EXPECT_EQ(b.deadCell(), 8);
    EXPECT_EQ(reseeds, 2);
}

class DrawToCell : public ::testing::TestWithParam<std::pair<float, int>> {};

TEST_P(DrawToCell, MapsTheDrawOntoCells1To9) {
    Board b(std::make_unique<FixedSource>(std::vector<float>{GetParam().first}));
    b.StartGame();
    EXPECT_EQ(b.deadCell(), GetParam().second);
}

// Cell k owns the draws from (k - 1)/9 up to but not including k/9. The float just below 1/9 still
// belongs to cell 1, 0.5 lies between 4/9 and 5/9 and gives 5, and the largest float below 1 must
// not round up to a tenth cell.
INSTANTIATE_TEST_SUITE_P(Extremes, DrawToCell,
                         ::testing::Values(std::pair{0.0f, 1},
                                           std::pair{std::nextafter(1.0f / 9.0f, 0.0f), 1},
                                           std::pair{0.5f, 5}, std::pair{8.0f / 9.0f, 9},
                                           std::pair{std::nextafter(1.0f, 0.0f), 9}));

// A source that breaks its promise of [0, 1) must still give a game that can end.
class OutOfRangeDraw : public ::testing::TestWithParam<std::pair<float, int>> {};

TEST_P(OutOfRangeDraw, IsCaughtInDebugAndClampedOntoTheBoard) {
    Board b(std::make_unique<FixedSource>(std::vector<float>{GetParam().first}));
    // With assertions on, the statement runs in a child process, so this board never starts a game
    // and has no cell to check. With NDEBUG it runs right here, which is why the check on the
    // clamped cell stands under the #ifdef.
    EXPECT_DEBUG_DEATH(b.StartGame(), "");
#ifdef NDEBUG
    EXPECT_EQ(b.deadCell(), GetParam().second);
#endif
}

// Too high ends on cell 9, too low on cell 1. NaN is neither, as it fails every ordered
// comparison, and must still end on a cell: 1.
INSTANTIATE_TEST_SUITE_P(BrokenSources, OutOfRangeDraw,
                         ::testing::Values(std::pair{1.0f, 9}, std::pair{7.5f, 9},
                                           std::pair{-0.25f, 1},
                                           std::pair{std::numeric_limits<float>::quiet_NaN(), 1},
                                           std::pair{std::numeric_limits<float>::infinity(), 9}));

TEST(CellFace, TileNumbersOutsideTheBoardAreCaughtAndClamped) {
    EXPECT_DEBUG_DEATH(CellFace::TitleTile(0), "");
    EXPECT_DEBUG_DEATH(CellFace::OutTile(10), "");
#ifdef NDEBUG
    // Tile 0 once named the skull's picture.
    EXPECT_EQ(CellFace::TitleTile(0), CellFace::TitleTile(1));
    EXPECT_EQ(CellFace::TitleTile(0).kind(), CellFace::Kind::TitleTile);
    EXPECT_EQ(CellFace::OutTile(10), CellFace::OutTile(9));
    // Unclamped, 22 + 0 - 1 would give Image21, which is title tile 9.
    EXPECT_EQ(CellFace::OutTile(0).pictureName(), "Image22");
#endif
}

TEST(CellFace, KnowsItsKindAndTileFromItsPicture) {
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(CellFace::TitleTile(n).kind(), CellFace::Kind::TitleTile);
        EXPECT_EQ(CellFace::TitleTile(n).tile(), n);
        EXPECT_EQ(CellFace::OutTile(n).kind(), CellFace::Kind::OutTile);
        EXPECT_EQ(CellFace::OutTile(n).tile(), n);
    }
    EXPECT_EQ(CellFace::Dead().kind(), CellFace::Kind::Dead);
    EXPECT_EQ(CellFace::Safe().kind(), CellFace::Kind::Safe);
    EXPECT_EQ(CellFace().kind(), CellFace::Kind::Hidden);
    EXPECT_EQ(CellFace::Dead().tile(), 0);
}

TEST(Board, BoardsStartedApartInTimeDrawDifferentCells) {
    // Without the clock in the seed every run of the program would play the same games.
    auto draws = [] {
        Board b;
        std::vector<int> cells;
        for (int i = 0; i < 24; ++i) {
            b.StartGame();
            cells.push_back(b.deadCell());
        }
        return cells;
    };
    const std::vector<int> first = draws();
    // Lets the clock move on between the two runs, so that their seeds differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(draws(), first);  // equal by chance once in 9^24
}

// Scaling a large integer down to a float can round up to 1.0, the one value just outside the
// promised range; a million draws look for it.
TEST(ClockUniformSource, NeverReachesOne) {
    ClockUniformSource source;
    for (int i = 0; i < 1'000'000; ++i) {
        const float r = source.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

// Chi-square survival function for an even number of degrees of freedom.
double ChiSquareSurvival(double x, int dof) {
    // Computes exp(-h) * (1 + h + h^2/2! + ...) with h = x/2 and dof/2 terms, each made from the
    // last by the factor h/i. For x = 8 and dof = 8, h is 4 and the sum 1 + 4 + 8 + 10.67 = 23.67,
    // so the result is about 0.43.
    double term = 1.0, sum = 1.0;
    for (int i = 1; i < dof / 2; ++i) {
        term *= (x / 2) / i;
        sum += term;
    }
    return std::exp(-x / 2) * sum;
}

TEST(Board, ClockSeededGamesPickEveryCellEquallyOften) {
    constexpr int kGames = 90'000;
    Board b;
    // Indexed by cell number, so slot 0 stays unused; the ASSERTs below keep a bad cell from
    // writing outside the array.
    std::array<int, 10> hits{};
    for (int i = 0; i < kGames; ++i) {
        b.StartGame();
        const int k = b.deadCell();
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 9);
        ++hits[k];
    }
    const double expected = kGames / 9.0;
    double chi2 = 0;
    // Each cell is expected 10,000 times, so one that is off by 100 adds 100 * 100 / 10,000 = 1.
    // Nine counts with a fixed total leave 8 degrees of freedom, and the test fails from a sum of
    // about 43.
    for (int k = 1; k <= 9; ++k) chi2 += (hits[k] - expected) * (hits[k] - expected) / expected;
    // False alarm below one in a million.
    EXPECT_GT(ChiSquareSurvival(chi2, 8), 1e-6) << "chi-square " << chi2;
}

}  // namespace
}  // namespace quorvane
