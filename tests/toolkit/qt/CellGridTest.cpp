#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <vector>

#include "CellGrid.h"
#include "PictureCell.h"

using quorvane::CellGrid;
using quorvane::PictureCell;

namespace {

constexpr int kColumns = 3;
constexpr int kCells = 9;
// Less than the 50-pixel pictures, so neighbouring pictures overlap by 2 pixels.
constexpr int kPitch = 48;

// Cells of one colour each, so any frame drawn over a picture shows in the pixels.
QPixmap plain(int k) {
    // Hues run from 35 to 315, inside the 0 to 359 that fromHsv takes. Cells side by side differ
    // by 1 and cells above each other by 3, so a dark picture always borders bright ones.
    QPixmap pixmap(50, 50);
    pixmap.fill(QColor::fromHsv(k * 35, 200, k % 2 ? 60 : 230));
    return pixmap;
}

// Brings grabs to one format without alpha, since images in different formats never compare equal.
QImage rgb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

// A window with a button before a 3 x 3 grid in the focus chain, as a real window might.
class Window {
public:
    Window() {
        top.resize(200, 200);
        before = new QPushButton(QStringLiteral("before"), &top);
        before->move(160, 0);
        grid = new CellGrid(kColumns, &top);
        grid->setGeometry(0, 0, 150, 150);
        for (int k = 1; k <= kCells; ++k) {
            auto* cell = new PictureCell(grid);
            cell->setPicture(plain(k));
            // Row by row from the top left: cell 6 has column 2 and row 1, so it sits at (96, 48).
            cell->move((k - 1) % kColumns * kPitch, (k - 1) / kColumns * kPitch);
            grid->addCell(cell);
            cells[k - 1] = cell;
        }
        // The focus chain holds the button and then the grid, which is what the Tab and Backtab
        // rows rely on.
        QWidget::setTabOrder(before, grid);
        top.show();
        top.activateWindow();
    }

    // Widgets get the keyboard focus only in an active window, and activation arrives some time
    // after show(). False if it does not come before the wait times out.
    bool ready() { return QTest::qWaitForWindowActive(&top); }
    // The grid's current cell, counted from 1; 0 while the grid has no focus.
    int current() const {
        for (int k = 1; k <= kCells; ++k)
            if (cells[k - 1]->hasKeyboardFocus()) return k;
        return 0;
    }
    // Counts as current() does, with 0 for no frame. It stops at the first framed cell, so a
    // second one would show only in the pixel comparison.
    int framed() const {
        for (int k = 1; k <= kCells; ++k)
            if (cells[k - 1]->hasFocusFrame()) return k;
        return 0;
    }
    // Focus given as a click or the window's activation would give it, not by the keyboard.
    void focusQuietly() { grid->setFocus(Qt::OtherFocusReason); }
    // Takes names split by spaces, such as "D R"; an empty string presses nothing. The keys go
    // straight to the grid, whichever widget has the focus.
    void keys(const QString& names) {
        static const QHash<QString, Qt::Key> byName = {
            {"L", Qt::Key_Left}, {"R", Qt::Key_Right}, {"U", Qt::Key_Up}, {"D", Qt::Key_Down}};
        for (const QString& name : names.split(' ', Qt::SkipEmptyParts))
            QTest::keyClick(grid, byName.value(name));
    }

    QWidget top;
    QPushButton* before;
    CellGrid* grid;
    std::array<PictureCell*, kCells> cells{};
};

// Null if the object has no accessible side. Qt keeps the interface in its own cache, so callers
// must not delete it.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class CellGridTest : public QObject {
    Q_OBJECT

private slots:
    void arrowsMoveAndStopAtEdges_data();
    void arrowsMoveAndStopAtEdges();
    void pressKeysPressTheCurrentCell_data();
    void pressKeysPressTheCurrentCell();
    void heldKeyPressesOnce();

    void frameShowsOnlyWhileTheKeyboardIsUsed_data();
    void frameShowsOnlyWhileTheKeyboardIsUsed();
    void mousePressHidesTheFrameAndKeysBringItBack();
    void focusLeavingHidesTheFrame();

    void cellsArePushButtonsWithPress_data();
    void cellsArePushButtonsWithPress();
    void setFocusActionMovesTheFocus();
    void onlyTheCurrentCellIsFocused();
    void noCellIsFocusedBeforeTheBoardIs();
    void statusDescribesTheGridAlone();
};

void CellGridTest::arrowsMoveAndStopAtEdges_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("cell");
    QTest::newRow("starts on the first") << "" << 1;
    QTest::newRow("right") << "R" << 2;
    QTest::newRow("down") << "D" << 4;
    QTest::newRow("left at the left edge") << "L" << 1;
    QTest::newRow("up at the top edge") << "U" << 1;
    // The first two presses go 1, 2, 3 and the other two must change nothing.
    QTest::newRow("right at the right edge") << "R R R R" << 3;
    QTest::newRow("down at the bottom edge") << "D D D" << 7;
    QTest::newRow("right does not wrap to the next row") << "D R R R" << 6;
    QTest::newRow("left does not wrap to the row above") << "D L" << 4;
    // Goes 1, 4, 7, 8, 9, then pushes once against the right edge and once against the bottom.
    QTest::newRow("to the last corner") << "D D R R R D" << 9;
    // Goes 1, 4, 7, 8, 9, then up to 6 and left to 5.
    QTest::newRow("back from the last corner") << "D D R R U L" << 5;
}

void CellGridTest::arrowsMoveAndStopAtEdges() {
    QFETCH(QString, keys);
    QFETCH(int, cell);
    Window w;
    QVERIFY(w.ready());
    w.focusQuietly();
    w.keys(keys);
    QCOMPARE(w.current(), cell);
}

// A press key counts only without modifiers, except that the keypad's Enter carries the keypad
// modifier by nature and must still press.
void CellGridTest::pressKeysPressTheCurrentCell_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    const Qt::KeyboardModifiers none;
    QTest::newRow("space") << Qt::Key_Space << none << true << 1;
    QTest::newRow("return") << Qt::Key_Return << none << true << 1;
    QTest::newRow("keypad enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true << 1;
    QTest::newRow("space, disabled") << Qt::Key_Space << none << false << 0;
    QTest::newRow("return, disabled") << Qt::Key_Return << none << false << 0;
    QTest::newRow("shift+space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << true << 0;
    QTest::newRow("ctrl+return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << true << 0;
    QTest::newRow("a letter") << Qt::Key_A << none << true << 0;
}

void CellGridTest::pressKeysPressTheCurrentCell() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    Window w;
    QVERIFY(w.ready());
    // Held by pointer because a QSignalSpy can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (PictureCell* cell : w.cells) {
        cell->setEnabled(enabled);
        spies.push_back(std::make_unique<QSignalSpy>(cell, &PictureCell::clicked));
    }
    w.focusQuietly();
    w.keys("R D");  // cell 5

    QTest::keyClick(w.grid, key, modifiers);
    // Looks at all nine cells, so a press that reached a wrong cell as well as cell 5 would fail
    // too. In rows with 0 clicks the whole grid must stay silent.
    for (int k = 1; k <= kCells; ++k)
        QCOMPARE(spies[static_cast<std::size_t>(k - 1)]->count(), k == 5 ? clicks : 0);
}

void CellGridTest::heldKeyPressesOnce() {
    Window w;
    QVERIFY(w.ready());
    w.focusQuietly();
    QSignalSpy spy(w.cells[0], &PictureCell::clicked);
    // Built by hand because keyClick() sends a release after each press and never marks a press as
    // auto-repeat; the last argument here does. sendEvent() delivers at once and does not take
    // ownership, so one repeat event can be sent twice.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(w.grid, &first);
    QApplication::sendEvent(w.grid, &repeat);
    QApplication::sendEvent(w.grid, &repeat);
    QCOMPARE(spy.count(), 1);
}

// "how" picks the branch in the test, and "framed" is the cell that must show the frame
// afterwards, or 0 for none.
void CellGridTest::frameShowsOnlyWhileTheKeyboardIsUsed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("framed");
    QTest::newRow("focus without the keyboard") << "quiet" << 0;
    QTest::newRow("Tab into the grid") << "tab" << 1;
    QTest::newRow("Backtab into the grid") << "backtab" << 1;
    QTest::newRow("an arrow key") << "arrow" << 2;
    QTest::newRow("a press key") << "space" << 1;
    QTest::newRow("Tab with the grid the only stop") << "only" << 1;
}

void CellGridTest::frameShowsOnlyWhileTheKeyboardIsUsed() {
    QFETCH(QString, how);
    QFETCH(int, framed);
    Window w;
    QVERIFY(w.ready());
    // Taken before the grid is given focus, as the picture of a board without a frame.
    const QImage plainBoard = rgb(w.grid->grab());
    if (how == "tab" || how == "backtab") {
        w.before->setFocus(Qt::OtherFocusReason);
        // The button and the grid are the only two stops, so Backtab from the button wraps round
        // and lands on the grid just as Tab does.
        QTest::keyClick(w.before, how == "tab" ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY(w.grid->hasFocus());
    } else if (how == "only") {
        // With the button out of the chain, Tab leads from the grid back to itself. The focus
        // never leaves, yet this must count as keyboard use.
        w.before->setFocusPolicy(Qt::NoFocus);
        w.focusQuietly();
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QVERIFY(w.grid->hasFocus());
    } else {
        w.focusQuietly();
        if (how == "arrow") QTest::keyClick(w.grid, Qt::Key_Right);
        if (how == "space") QTest::keyClick(w.grid, Qt::Key_Space);
    }

    QCOMPARE(w.framed(), framed);
    const QImage board = rgb(w.grid->grab());
    if (framed) {
        // The frame lies inside its own cell, clear of the overlaps with its neighbours.
        const QRect cell = w.cells[static_cast<std::size_t>(framed - 1)]->geometry();
        // framed() only asks the cells; this proves that something was really drawn.
        QVERIFY(board != plainBoard);
        QImage outside = board, plainOutside = plainBoard;
        // Blacks out the inside of the framed cell in both images, so whatever still differs lies
        // outside it. For cell 2 at x 48 the black starts at x 50, which keeps the two columns
        // shared with cell 1 in the comparison. Each painter is a temporary that ends with its
        // statement, before the images are compared.
        QPainter(&outside).fillRect(cell.adjusted(2, 2, -2, -2), Qt::black);
        QPainter(&plainOutside).fillRect(cell.adjusted(2, 2, -2, -2), Qt::black);
        QCOMPARE(outside, plainOutside);
    } else {
        QCOMPARE(board, plainBoard);
    }
}

void CellGridTest::mousePressHidesTheFrameAndKeysBringItBack() {
    Window w;
    QVERIFY(w.ready());
    const QImage plainBoard = rgb(w.grid->grab());
    w.focusQuietly();
    w.keys("R");
    QCOMPARE(w.framed(), 2);

    // Clicks cell 5 while cell 2 is current, so a click that moved the keyboard's place would
    // show.
    QSignalSpy spy(w.cells[4], &PictureCell::clicked);
    QTest::mouseClick(w.cells[4], Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w.framed(), 0);
    QCOMPARE(rgb(w.grid->grab()), plainBoard);
    // The click leaves the keyboard where it was.
    QCOMPARE(w.current(), 2);

    // Down from cell 2 is cell 5. Had the click moved the current cell there, this would end on 8.
    w.keys("D");
    QCOMPARE(w.framed(), 5);
}

void CellGridTest::focusLeavingHidesTheFrame() {
    Window w;
    QVERIFY(w.ready());
    w.focusQuietly();
    w.keys("D");
    QCOMPARE(w.framed(), 4);
    // The button takes the focus without a key press, so the frame must go because the focus left,
    // not because of a key.
    w.before->setFocus(Qt::OtherFocusReason);
    QCOMPARE(w.framed(), 0);
    QCOMPARE(w.current(), 0);
    // Coming back, the keyboard use and the cell are as they were.
    w.focusQuietly();
    QCOMPARE(w.framed(), 4);
}

void CellGridTest::cellsArePushButtonsWithPress_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    QTest::newRow("enabled") << true << 1;
    QTest::newRow("disabled") << false << 0;
}

// The grid is never given focus here: an assistive tool may press a cell that is not the current
// one, and a disabled cell must ignore it.
void CellGridTest::cellsArePushButtonsWithPress() {
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    Window w;
    QVERIFY(w.ready());
    PictureCell* cell = w.cells[6];
    cell->setEnabled(enabled);
    cell->setAccessibleName(QStringLiteral("seven"));
    QAccessibleInterface* a = accessible(cell);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Button);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("seven"));
    QVERIFY(a->state().focusable);
    // The state's members are bit fields, which QCOMPARE cannot bind to, hence the cast.
    QCOMPARE(bool(a->state().disabled), !enabled);
    QAccessibleActionInterface* actions = a->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    QSignalSpy spy(cell, &PictureCell::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(spy.count(), clicks);
}

void CellGridTest::setFocusActionMovesTheFocus() {
    Window w;
    QVERIFY(w.ready());
    // Puts the focus elsewhere first, so the action has to do both steps: bring the focus to the
    // grid and make cell 8 current.
    w.before->setFocus(Qt::OtherFocusReason);
    accessible(w.cells[7])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(w.grid->hasFocus());
    QCOMPARE(w.current(), 8);
    // Not a keyboard use: no frame.
    QCOMPARE(w.framed(), 0);
}

// The grid widget holds the real focus, but towards accessibility it must pass it on: only cell 5,
// reached by 1, 4, 5, says it is focused, and the grid names it as its focus child.
void CellGridTest::onlyTheCurrentCellIsFocused() {
    Window w;
    QVERIFY(w.ready());
    w.focusQuietly();
    w.keys("D R");
    for (int k = 1; k <= kCells; ++k)
        QCOMPARE(bool(accessible(w.cells[k - 1])->state().focused), k == 5);
    QAccessibleInterface* grid = accessible(w.grid);
    QVERIFY(!grid->state().focused);
    QVERIFY(grid->focusChild());
    QCOMPARE(grid->focusChild()->object(), w.cells[4]);
}

// A reader that asks before the board has ever had the focus must not hear nine focused cells.
void CellGridTest::noCellIsFocusedBeforeTheBoardIs() {
    Window w;
    QVERIFY(w.ready());
    w.before->setFocus(Qt::OtherFocusReason);
    QVERIFY(w.before->hasFocus());
    for (int k = 1; k <= kCells; ++k) {
        QVERIFY2(!accessible(w.cells[k - 1])->state().focused, qPrintable(QString::number(k)));
        QVERIFY(accessible(w.cells[k - 1])->state().focusable);
    }
    QTest::keyClick(w.before, Qt::Key_Tab);
    QVERIFY(w.grid->hasFocus());
    for (int k = 1; k <= kCells; ++k)
        QCOMPARE(bool(accessible(w.cells[k - 1])->state().focused), k == 1);
    // And once the focus has left again, none.
    w.before->setFocus(Qt::TabFocusReason);
    for (int k = 1; k <= kCells; ++k) QVERIFY(!accessible(w.cells[k - 1])->state().focused);
}

// A cell that carried the status would have it read again with every move onto it. The events
// reach the accessibility bus only on a real desktop; the keyboard games there check them.
void CellGridTest::statusDescribesTheGridAlone() {
    Window w;
    QVERIFY(w.ready());
    w.grid->setStatus(QStringLiteral("over"));
    for (PictureCell* cell : w.cells)
        QCOMPARE(accessible(cell)->text(QAccessible::Description), QString());
    QCOMPARE(accessible(w.grid)->text(QAccessible::Description), QStringLiteral("over"));

    // A null string clears the status, and the description must then be empty again rather than
    // keep the old text.
    w.grid->setStatus(QString());
    QCOMPARE(accessible(w.grid)->text(QAccessible::Description), QString());
}

// Supplies main() with a QApplication. The class has Q_OBJECT in a .cpp file, so its moc output
// must be included below it.
QTEST_MAIN(CellGridTest)
#include "CellGridTest.moc"
