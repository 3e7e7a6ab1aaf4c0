/*
 * Plays the form with key events in an active window and checks that keyboard and mouse lead to
 * the same board. ActiveForm shows and activates the form, and ready has to succeed before focus
 * or keys are tried. Keys go to the grid, which holds the focus for all nine cells and keeps one
 * of them current; walk moves that cell with the arrows. The tests compare state lists, the focus
 * frame and the status that the grid reports at the end of a game.
 */
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "CellGrid.h"
#include "FixedSource.h"
#include "Form1.h"
#include "PictureCell.h"

using quorvane::CellGrid;
using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::PictureCell;

namespace {

// An active Form1 with known fatal cells.
class ActiveForm {
public:
    explicit ActiveForm(std::vector<float> draws)
        : form_(new Form1(std::make_unique<FixedSource>(std::move(draws)))) {
        form_->show();
        // Showing a window need not activate it, and a widget has the keyboard focus only in the
        // active window.
        form_->activateWindow();
    }
    ~ActiveForm() { delete form_.data(); }
    ActiveForm(const ActiveForm&) = delete;
    ActiveForm& operator=(const ActiveForm&) = delete;

    bool ready() { return QTest::qWaitForWindowActive(form_.data()); }
    Form1* get() const { return form_.data(); }
    CellGrid* grid() const { return form_->findChild<CellGrid*>(QStringLiteral("client")); }
    PictureCell* cell(int k) const {
        return form_->findChild<PictureCell*>(QStringLiteral("Image%1").arg(k + 2));
    }
    void startByMenu() { form_->findChild<QAction*>(QStringLiteral("hajime"))->trigger(); }

    // Faces by picture identity, enabled flags and the timer, in one printable list.
    QStringList state() const {
        QStringList list;
        for (int k = 1; k <= 9; ++k) {
            const qint64 key = cell(k)->picture().cacheKey();
            // Stays "?" if the cell's pixmap is not one of the set's own, so such a cell cannot
            // match a picture name.
            QString name = QStringLiteral("?");
            for (quorvane::Picture p : quorvane::kAllPictures)
                if (form_->pictures().picture(p).cacheKey() == key)
                    name = QString::fromStdString(quorvane::PictureName(p));
            list << name + (cell(k)->isEnabled() ? "+" : "-");
        }
        list << (form_->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive() ? "on" : "off");
        return list;
    }

    // Walks the keyboard focus from cell `from` to cell `to` with the arrow keys.
    void walk(int from, int to) {
        // Columns come first, then rows: from 1 to 9 it sends Right, Right, Down, Down, passing 2,
        // 3 and 6. If both cells are the same, no key is sent.
        while (from != to) {
            const int dc = (to - 1) % 3 - (from - 1) % 3, dr = (to - 1) / 3 - (from - 1) / 3;
            const Qt::Key key = dc > 0   ? Qt::Key_Right
                                : dc < 0 ? Qt::Key_Left
                                : dr > 0 ? Qt::Key_Down
                                         : Qt::Key_Up;
            QTest::keyClick(grid(), key);
            // Follows where the key should have led without asking the grid, so a caller has to
            // compare currentCell to know that the walk worked.
            from += dc > 0 ? 1 : dc < 0 ? -1 : dr > 0 ? 3 : -3;
        }
    }

private:
    QPointer<Form1> form_;
};

}  // namespace

class Form1KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void boardIsTheFocusStopAtStart();
    void f10OpensTheMenu();
    void keysDoWhatClicksDo_data();
    void keysDoWhatClicksDo();
    void mousePlayShowsNoFocusFrame();
    void gameOverIsTheBoardsStatus();
};

void Form1KeyboardTest::initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

void Form1KeyboardTest::boardIsTheFocusStopAtStart() {
    ActiveForm form({FixedSource::DrawFor(1)});
    QVERIFY(form.ready());
    QVERIFY(form.grid());
    // The focus may arrive a little after the window becomes active, so it is waited for.
    QTRY_VERIFY(form.grid()->hasFocus());
    QCOMPARE(form.grid()->currentCell(), form.cell(1));
    QVERIFY(form.cell(1)->hasKeyboardFocus());
    // The window's own focus is no keyboard use: the board looks as it always did.
    QVERIFY(!form.grid()->usesKeyboard());
    for (int k = 1; k <= 9; ++k) QVERIFY(!form.cell(k)->hasFocusFrame());
}

void Form1KeyboardTest::f10OpensTheMenu() {
    ActiveForm form({FixedSource::DrawFor(4)});
    QVERIFY(form.ready());
    auto* menu = form.get()->findChild<QMenu*>(QStringLiteral("menu"));
    QVERIFY(menu);
    // Sent to the grid, where the focus is, so the key has to find its way from there to the menu.
    QTest::keyClick(form.grid(), Qt::Key_F10);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    // Nine covered, enabled cells and a stopped timer show that the item chosen was the one that
    // starts a game.
    QCOMPARE(form.state(), QStringList(9, "Image1+") << "off");
    // The keyboard comes back to the board.
    QTRY_VERIFY(form.grid()->hasFocus());
}

// Cell 3 twice means a second press with no arrow in between. The row with fatal cell 4 goes on to
// cells 2 and 8 after the game is lost, and the last row opens the eight cells other than 7.
void Form1KeyboardTest::keysDoWhatClicksDo_data() {
    QTest::addColumn<int>("fatal");
    QTest::addColumn<QList<int>>("presses");
    QTest::newRow("safe, safe, fatal") << 5 << QList<int>{1, 9, 5};
    QTest::newRow("fatal at once") << 1 << QList<int>{1};
    QTest::newRow("a revealed cell again") << 9 << QList<int>{3, 3};
    QTest::newRow("after the skull") << 4 << QList<int>{4, 2, 8};
    QTest::newRow("every safe cell") << 7 << QList<int>{1, 2, 3, 6, 5, 4, 8, 9};
}

void Form1KeyboardTest::keysDoWhatClicksDo() {
    QFETCH(int, fatal);
    QFETCH(QList<int>, presses);
    ActiveForm byMouse({FixedSource::DrawFor(fatal)});
    QVERIFY(byMouse.ready());
    byMouse.startByMenu();
    for (int k : presses) QTest::mouseClick(byMouse.cell(k), Qt::LeftButton);
    // Read before the second form appears and before the 2000 ms timer can tick; a late reading of
    // a lost game would hold the out tiles.
    const QStringList expected = byMouse.state();

    ActiveForm byKeys({FixedSource::DrawFor(fatal)});
    QVERIFY(byKeys.ready());
    byKeys.startByMenu();
    QTRY_VERIFY(byKeys.grid()->hasFocus());
    int at = 1;
    // Space and Return take turns so that both press keys are tried: cells 1, 9 and 5 get Space,
    // Return and Space.
    bool space = true;
    for (int k : presses) {
        byKeys.walk(at, k);
        at = k;
        // This is checked after a fatal press too, so the arrows must still move across disabled
        // cells.
        QCOMPARE(byKeys.grid()->currentCell(), byKeys.cell(k));
        QTest::keyClick(byKeys.grid(), space ? Qt::Key_Space : Qt::Key_Return);
        space = !space;
    }
    QCOMPARE(byKeys.state(), expected);
}

void Form1KeyboardTest::mousePlayShowsNoFocusFrame() {
    ActiveForm form({FixedSource::DrawFor(9)});
    QVERIFY(form.ready());
    form.startByMenu();
    QTRY_VERIFY(form.grid()->hasFocus());
    QTest::mouseClick(form.cell(5), Qt::LeftButton);
    QTest::mouseClick(form.cell(1), Qt::LeftButton);
    for (int k = 1; k <= 9; ++k) {
        PictureCell* c = form.cell(k);
        QVERIFY(!c->hasFocusFrame());
        // Without a frame the grabbed cell equals its picture pixel for pixel. This would catch a
        // frame that is drawn even though hasFocusFrame says no.
        QCOMPARE(c->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 c->picture().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

void Form1KeyboardTest::gameOverIsTheBoardsStatus() {
    ActiveForm form({FixedSource::DrawFor(2), FixedSource::DrawFor(3)});
    QVERIFY(form.ready());
    const QString over = QString::fromUtf8("ゲームオーバー：ＯＵＴ！");
    form.startByMenu();
    QTest::mouseClick(form.cell(2), Qt::LeftButton);
    QCOMPARE(form.grid()->status(), QString());  // the skull alone is not the end yet
    // The status comes with the timer's tick, due 2000 ms after the fatal click.
    QTRY_COMPARE_WITH_TIMEOUT(form.grid()->status(), over, 6000);
    form.startByMenu();
    // A new game has to clear the status at once, so there is no wait here.
    QCOMPARE(form.grid()->status(), QString());
}

QTEST_MAIN(Form1KeyboardTest)
#include "Form1KeyboardTest.moc"
