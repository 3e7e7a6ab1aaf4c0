/*
 * Checks the form's behaviour with no toolkit running, by calling the event methods of Form1Logic
 * directly and reading back what reached a recording front end. The fixture loads the form with
 * cell 5 fatal, and the guard tests then send clicks and ticks that must change nothing. The About
 * tests set the window's flags first and compare the ordered list of calls afterwards. The cursor
 * tests feed key, mouse and focus events to a GridCursor and compare its cell, its press count and
 * whether its frame shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FixedSource.h"
#include "Form1Frontend.h"
#include "Form1Logic.h"
#include "GridCursor.h"

namespace quorvane {
namespace {

// A toolkit's window as the shared behaviour sees it: the cells and timer as last set, and the
// About window as a pair of flags, with every call on it noted in order.
class FakeFrontend : public Form1Frontend {
public:
    // Cells count from 1 and the arrays from 0, so cell 5 lands in pictures[4]; k must lie in 1 to
    // Board::kCells.
    void SetCellPicture(int k, Picture picture) override { pictures[k - 1] = picture; }
    void SetCellEnabled(int k, bool enabled) override { enabled_[k - 1] = enabled; }
    void SetCellName(int, const std::string&) override {}
    void SetBoardStatus(const std::string&) override {}
    void Announce(const std::string&) override {}
    void SetTimer1Enabled(bool enabled) override { timer1 = enabled; }

    bool AboutOpen() const override { return aboutOpen; }
    // The minimized flag counts only while the window is open, so a closed window reads as not
    // minimized whatever the flag holds.
    bool AboutMinimized() const override { return aboutOpen && aboutMinimized; }
    // Opening changes the state as well as the list, so a second var_Click in the same test meets
    // an open window.
    void OpenAbout() override {
        calls.push_back("open");
        aboutOpen = true;
    }
    void RestoreAbout() override {
        calls.push_back("restore");
        aboutMinimized = false;
    }
    void BringAboutForward() override { calls.push_back("forward"); }
    void LeaveAboutAlone() override { calls.push_back("alone"); }

    Picture pictures[Board::kCells]{};
    bool enabled_[Board::kCells]{};
    bool timer1 = false;
    bool aboutOpen = false, aboutMinimized = false;
    std::vector<std::string> calls;
};

class Form1LogicTest : public testing::Test {
protected:
    // Cell 5 is fatal.
    Form1LogicTest()
        : logic(window,
                std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(5)})) {
        // Loading puts the title tiles on the cells, so each test of the fixture starts at the
        // title with no game begun.
        logic.Form_Load();
    }

    // Has to stand before logic: members are built in this order, and logic's constructor is given
    // window. It is also destroyed after logic.
    FakeFrontend window;
    Form1Logic logic;
};

// --- The guards --------------------------------------------------------------------------

TEST_F(Form1LogicTest, AClickOnTheTitleRevealsNothing) {
    // The click goes straight to the logic, so no disabled widget can swallow it first; the logic
    // itself has to refuse it.
    logic.Image_Click(1);
    EXPECT_EQ(logic.board().face(1).kind(), CellFace::Kind::TitleTile);
    EXPECT_EQ(window.pictures[0], TitleTilePicture(1));
}

TEST_F(Form1LogicTest, AClickAfterTheFatalOneRevealsNothing) {
    logic.hajime_Click();
    logic.Image_Click(5);
    // Stops the test if the fatal click left cell 1 enabled, since the next click is meant for a
    // cell that is already disabled.
    ASSERT_FALSE(window.enabled_[0]);
    logic.Image_Click(1);
    EXPECT_EQ(logic.board().face(1).kind(), CellFace::Kind::Hidden);
    EXPECT_EQ(window.pictures[0], Picture::Image1);
}

TEST_F(Form1LogicTest, ATickWhileTimer1IsOffChangesNothing) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer; each row gets its logic
        // as the argument.
        void (*play)(Form1Logic&);
        CellFace::Kind cell1;  // after the tick
    };
    // No row clicks cell 1, so after a start only a tick that was let through can change it. That
    // happens in the last row, where the fatal click left the timer running.
    const Case cases[] = {
        {"at the title", [](Form1Logic&) {}, CellFace::Kind::TitleTile},
        {"in a game", [](Form1Logic& l) { l.hajime_Click(); }, CellFace::Kind::Hidden},
        // The tick the queue held from before the new game stopped the timer.
        {"after a new game stopped it",
         [](Form1Logic& l) {
             l.hajime_Click();
             l.Image_Click(5);
             l.hajime_Click();
         },
         CellFace::Kind::Hidden},
        {"while it runs",
         [](Form1Logic& l) {
             l.hajime_Click();
             l.Image_Click(5);
         },
         CellFace::Kind::OutTile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These two hide the fixture's members of the same names and give each row a game of its
        // own.
        FakeFrontend window;
        Form1Logic logic(
            window, std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(5)}));
        logic.Form_Load();
        c.play(logic);
        // Called by hand, so the tick arrives even when window.timer1 is false, and the logic has
        // to tell whether it counts.
        logic.Timer1_Timer();
        EXPECT_EQ(logic.board().face(1).kind(), c.cell1);
        // The board and the front end must agree, so a refused tick may not repaint the cell
        // either.
        EXPECT_EQ(window.pictures[0], logic.board().face(1).picture());
    }
}

// --- The one About window ----------------------------------------------------------------

struct AboutCase {
    const char* name;
    bool open, minimized;  // before
    std::vector<std::string> menuCalls, closeCalls;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would be
// printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const AboutCase& c) { return out << c.name; }

class AboutRule : public Form1LogicTest, public testing::WithParamInterface<AboutCase> {};

TEST_P(AboutRule, OpensOnlyWhenThereIsNoneAndRestoresAMinimizedOne) {
    // The flags are set directly and not through OpenAbout, so calls holds only what the click
    // itself caused.
    window.aboutOpen = GetParam().open;
    window.aboutMinimized = GetParam().minimized;
    logic.var_Click();
    EXPECT_EQ(window.calls, GetParam().menuCalls);
    EXPECT_TRUE(window.aboutOpen);
    EXPECT_FALSE(window.aboutMinimized);
    // Choosing it again only brings the same one forward.
    window.calls.clear();
    logic.var_Click();
    EXPECT_EQ(window.calls, std::vector<std::string>{"forward"});
}

// What a minimized last window does is the About window's own rule.
TEST_P(AboutRule, ClosingTheMainWindowLeavesTheAboutWindowAlone) {
    window.aboutOpen = GetParam().open;
    window.aboutMinimized = GetParam().minimized;
    logic.Form_Unload();
    EXPECT_EQ(window.calls, GetParam().closeCalls);
    // Closing may tell the front end to leave the About window alone but must not open or close
    // it. With no window, the list of calls stays empty.
    EXPECT_EQ(window.aboutOpen, GetParam().open);
}

// The lambda builds the test names from the name field, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    States, AboutRule,
    testing::Values(AboutCase{"None", false, false, {"open"}, {}},
                    AboutCase{"Open", true, false, {"forward"}, {"alone"}},
                    AboutCase{"Minimized", true, true, {"restore", "forward"}, {"alone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The keyboard's cursor ---------------------------------------------------------------

// Keys by letter: L R U D for the arrows, P for a press, p for a press key's repeat.
int PressesAfter(GridCursor& cursor, const std::string& keys) {
    // Key returns whether the key counts as a press, and each true adds 1. A letter outside the
    // list sends no key at all.
    int presses = 0;
    for (char key : keys) {
        bool pressed = false;
        switch (key) {
            case 'L':
                pressed = cursor.Key(GridKey::Left, false);
                break;
            case 'R':
                pressed = cursor.Key(GridKey::Right, false);
                break;
            case 'U':
                pressed = cursor.Key(GridKey::Up, false);
                break;
            case 'D':
                pressed = cursor.Key(GridKey::Down, false);
                break;
            case 'P':
                pressed = cursor.Key(GridKey::Press, false);
                break;
            case 'p':
                pressed = cursor.Key(GridKey::Press, true);
                break;
        }
        presses += pressed;
    }
    return presses;
}

// DDRRUL goes through cells 1, 4, 7, 8, 9, 6 and 5. DL stays on 4, because Left at the start of a
// row does not go on to the row above, and DRRR stops on 6.
TEST(Form1Cursor, ArrowsWalkTheBoardAndStopAtItsEdges) {
    struct Case {
        const char* keys;
        int cell;  // 1..9
    };
    const Case cases[] = {{"", 1},   {"L", 1},     {"U", 1},      {"R", 2},
                          {"D", 4},  {"RRRR", 3},  {"DDD", 7},    {"DRRR", 6},
                          {"DL", 4}, {"DDRRD", 9}, {"DDRRUL", 5}, {"DDRRRRD", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FakeFrontend window;
        // Neither Form_Load nor a source is needed: the cursor already stands on cell 1 of a new
        // logic.
        Form1Logic fresh(window);
        EXPECT_EQ(PressesAfter(fresh.cursor(), c.keys), 0);
        EXPECT_EQ(fresh.cursor().current() + 1, c.cell);
    }
}

// PRpD counts 1: P presses, R moves on, and the repeat p is ignored although the cursor now stands
// on another cell. A lone p counts 0, so a repeat cannot begin a press.
TEST(Form1Cursor, AHeldPressKeyPressesOnce) {
    struct Case {
        const char* keys;
        int presses;
    };
    // A held key comes as one press and then its repeats; each new press counts.
    const Case cases[] = {{"P", 1}, {"Ppppp", 1}, {"PpPp", 2}, {"p", 0}, {"PRpD", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GridCursor cursor(3, 9);
        EXPECT_EQ(PressesAfter(cursor, c.keys), c.presses);
    }
}

// The cell and the frame change separately. A mouse press or the loss of focus hides the frame but
// keeps the cell, so Down from cell 1 still leaves 4. Quiet focus, FocusIn(false), brings the
// frame back if the keyboard was in use before the focus left.
TEST(Form1Cursor, TheFrameShowsOnlyAfterKeyboardUse) {
    struct Case {
        const char* name;
        void (*use)(GridCursor&);
        bool frame;
        int cell;
    };
    const Case cases[] = {
        {"focus given quietly", [](GridCursor& c) { c.FocusIn(false); }, false, 1},
        {"Tab into the board", [](GridCursor& c) { c.FocusIn(true); }, true, 1},
        {"an arrow",
         [](GridCursor& c) {
             c.FocusIn(false);
             c.Key(GridKey::Right, false);
         },
         true, 2},
        {"a press key",
         [](GridCursor& c) {
             c.FocusIn(false);
             c.Key(GridKey::Press, false);
         },
         true, 1},
        {"Tab with the board the only stop",
         [](GridCursor& c) {
             c.FocusIn(false);
             c.TabInPlace();
         },
         true, 1},
        {"Tab in place without the focus", [](GridCursor& c) { c.TabInPlace(); }, false, 1},
        {"a mouse press after the keyboard",
         [](GridCursor& c) {
             c.FocusIn(true);
             c.Key(GridKey::Down, false);
             c.MousePressed();
         },
         false, 4},
        {"a key after the mouse",
         [](GridCursor& c) {
             c.FocusIn(true);
             c.MousePressed();
             c.Key(GridKey::Down, false);
         },
         true, 4},
        {"focus leaving",
         [](GridCursor& c) {
             c.FocusIn(true);
             c.FocusOut();
         },
         false, 1},
        {"focus back quietly after keyboard use",
         [](GridCursor& c) {
             c.FocusIn(true);
             c.Key(GridKey::Down, false);
             c.FocusOut();
             c.FocusIn(false);
         },
         true, 4},
        {"assistive technology moves it",
         [](GridCursor& c) {
             c.FocusIn(false);
             // The index counts from 0, so 7 is cell 8.
             c.MoveTo(7);
         },
         false, 8},
        {"a move off the board",
         [](GridCursor& c) {
             c.FocusIn(false);
             // The last index is 8, so this move is refused and the cursor stays on cell 1.
             c.MoveTo(9);
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFrontend window;
        Form1Logic fresh(window);
        // The frame has to start hidden, or a row that expects true would prove nothing.
        EXPECT_FALSE(fresh.cursor().frameShown());
        c.use(fresh.cursor());
        EXPECT_EQ(fresh.cursor().frameShown(), c.frame);
        EXPECT_EQ(fresh.cursor().current() + 1, c.cell);
    }
}

}  // namespace
}  // namespace quorvane
