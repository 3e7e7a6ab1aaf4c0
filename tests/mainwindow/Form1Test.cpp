/*
 * Drives a real Form1 through its menu actions and mouse clicks and reads the result back from its
 * child widgets and its timer. ShownForm owns the window, FixedSource fixes which cell is fatal,
 * and bringTo plays a game as far as a wanted phase. The helper state turns faces, enabled flags
 * and timer into one list, so that a whole board is compared at once. Tests that depend on the
 * 2000 ms timer wait for it in real time.
 */
#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "FixedSource.h"
#include "Form1.h"
#include "PictureCell.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::PictureCell;
using quorvane::PictureSet;

namespace {

// The stages of one game in order: not started, open to clicks, fatal cell hit with the timer
// running, and the out tiles shown by the tick.
enum class Phase { Title, Playing, Dead, Out };

// A shown Form1 with known fatal cells; deleted at the end unless it already
// deleted itself on close.
class ShownForm {
public:
    // With two draws, the first fixes the fatal cell of the first game and the second that of the
    // next.
    explicit ShownForm(std::vector<float> draws)
        : form_(new Form1(std::make_unique<FixedSource>(std::move(draws)))) {
        form_->show();
    }
    // form_ turns null when the form is destroyed elsewhere, and deleting null does nothing, so a
    // form that closed itself is not deleted twice.
    ~ShownForm() { delete form_.data(); }
    // A copy would delete the form while the first holder still uses it.
    ShownForm(const ShownForm&) = delete;
    ShownForm& operator=(const ShownForm&) = delete;

    Form1* get() const { return form_.data(); }
    Form1* operator->() const { return form_.data(); }

private:
    QPointer<Form1> form_;
};

// The cell widgets are named from Image3 on: cell 1 is Image3 and cell 9 is Image11. These are not
// the picture names that shownPicture returns, although both look alike. The result is null if no
// such child exists.
PictureCell* cell(Form1* form, int k) {
    return form->findChild<PictureCell*>(QStringLiteral("Image%1").arg(k + 2));
}

QTimer* timer1(Form1* form) { return form->findChild<QTimer*>(QStringLiteral("Timer1")); }

// Goes by object name and not by the text in the menu; null if there is no such action.
QAction* action(Form1* form, const char* name) {
    return form->findChild<QAction*>(QString::fromLatin1(name));
}

void startGame(Form1* form) { action(form, "hajime")->trigger(); }

void click(Form1* form, int k) { QTest::mouseClick(cell(form, k), Qt::LeftButton); }

// The set's picture that cell k shows, found by identity: a copy with the
// same content but another cacheKey does not count.
QString shownPicture(Form1* form, int k) {
    const qint64 key = cell(form, k)->picture().cacheKey();
    for (quorvane::Picture picture : quorvane::kAllPictures)
        if (form->pictures().picture(picture).cacheKey() == key)
            return QString::fromStdString(quorvane::PictureName(picture));
    // Reached when nothing matches; the text then shows up in the failed comparison in place of a
    // picture name.
    return QStringLiteral("(not a picture of the set)");
}

QStringList faces(Form1* form) {
    QStringList list;
    for (int k = 1; k <= 9; ++k) list << shownPicture(form, k);
    return list;
}

QStringList nineOf(const QString& name) { return QStringList(9, name); }

// Image(first + 1) .. Image(first + 9).
QStringList tilesFrom(int first) {
    QStringList list;
    for (int k = 1; k <= 9; ++k) list << QStringLiteral("Image%1").arg(first + k);
    return list;
}

// Faces, enabled flags and timer in one comparable, printable list.
QStringList state(Form1* form) {
    // Ten entries in all: for a fresh game, nine times "Image1+" and then "timer off".
    QStringList list;
    for (int k = 1; k <= 9; ++k)
        list << shownPicture(form, k) + (cell(form, k)->isEnabled() ? "+" : "-");
    list << (timer1(form)->isActive() ? "timer on" : "timer off");
    return list;
}

// Counts on from the fatal cell and wraps after 9: fatal 6 with step 4 gives (5 + 4) % 9 + 1 = 1.
// Steps 1 to 8 cannot land on the fatal cell, but 9 would.
int safeCell(int fatal, int step) { return (fatal - 1 + step) % 9 + 1; }

// Plays the form's current game with the given fatal cell into the phase.
bool bringTo(Form1* form, Phase phase, int fatal) {
    // A new form already stands at the title, so there is nothing to play.
    if (phase == Phase::Title) return true;
    startGame(form);
    if (phase == Phase::Playing) {
        // With fatal cell 4 these are cells 5 and 8, so a later restart has revealed cells to
        // cover again.
        click(form, safeCell(fatal, 1));
        click(form, safeCell(fatal, 4));
        return true;
    }
    click(form, fatal);
    // Returns without waiting, which leaves the caller just under 2000 ms before the tick changes
    // the faces.
    if (phase == Phase::Dead) return form->board().timerArmed();
    // qWaitFor runs the event loop, without which the timer could not fire. The tick is due after
    // 2000 ms, and the limit of 6000 leaves room for a slow machine.
    return QTest::qWaitFor([&] { return faces(form) == tilesFrom(21); }, 6000);
}

}  // namespace

// Lets QVariant hold a Phase, as the test tables need. It has to stand outside any namespace and
// before the first use of Phase in addColumn or QFETCH.
Q_DECLARE_METATYPE(Phase)

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void startState();
    void menuHasTwoPlainItems();

    // Qt Test calls the slot ending in _data first to fill the table, then runs the slot it is
    // named after once for each row.
    void restartInEveryPhase_data();
    void restartInEveryPhase();
    void restartTwiceDrawsAfresh();

    void clicksOutsidePlayChangeNothing_data();
    void clicksOutsidePlayChangeNothing();
    void safeThenFatalClick_data();
    void safeThenFatalClick();

    void tickShowsOutTiles();
    void restartBeforeTickCancelsIt();
    void rearmingCountsFromTheNewFatalClick();

    void disabledCellsLookTheSame();
    void closingDestroysTheWindow();
    void accessibleNamesFollowTheBoard();
};

void Form1Test::initTestCase() {
    // Closing a test's window must not end the test run.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void Form1Test::startState() {
    ShownForm form({FixedSource::DrawFor(1)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(!form->windowIcon().pixmap(32, 32).isNull());
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());

    auto* client = form->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client);
    QCOMPARE(form->centralWidget(), client);
    QCOMPARE(client->size(), QSize(145, 149));

    for (int k = 1; k <= 9; ++k) {
        PictureCell* c = cell(form.get(), k);
        // Checked first because the lines below use the pointer; on failure QVERIFY2 leaves the
        // test function.
        QVERIFY2(c, qPrintable(QStringLiteral("no cell Image%1").arg(k + 2)));
        QCOMPARE(c->parentWidget(), client);
        // Cell 6 has row 1 and column 2, which puts it at (96, 48). Cells are 50 wide at steps of
        // 48, so neighbours overlap by 2 pixels.
        const int row = (k - 1) / 3, col = (k - 1) % 3;
        QCOMPARE(c->geometry(), QRect(col * 48, row * 48, 50, 50));
        QVERIFY(!c->isEnabled());
        QCOMPARE(c->picture().cacheKey(),
                 form->pictures().picture(quorvane::TitleTilePicture(k)).cacheKey());
    }
    // Image13 to Image21: the same tiles again, now read through the helpers that the other tests
    // rely on.
    QCOMPARE(faces(form.get()), tilesFrom(12));

    QTimer* timer = timer1(form.get());
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    // The timer repeats, so it is still active after its first tick, as tickShowsOutTiles expects.
    QVERIFY(!timer->isSingleShot());
}

void Form1Test::menuHasTwoPlainItems() {
    ShownForm form({FixedSource::DrawFor(1)});
    auto* menu = form->findChild<QMenu*>(QStringLiteral("menu"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("メニュー"));
    const QList<QAction*> bar = form->menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first()->menu(), menu);

    const QList<QAction*> items = menu->actions();
    QStringList names, texts;
    for (QAction* item : items) {
        names << item->objectName();
        texts << item->text();
        QVERIFY(!item->isSeparator());
        QVERIFY(!item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(item->isEnabled());
        QVERIFY(item->isVisible());
    }
    // Comparing whole lists fixes the number and the order of the items as well.
    QCOMPARE(names, (QStringList{"hajime", "var"}));
    QCOMPARE(texts, (QStringList{"はじめから", "バージョン"}));
}

void Form1Test::restartInEveryPhase_data() {
    QTest::addColumn<Phase>("phase");
    QTest::newRow("title") << Phase::Title;
    QTest::newRow("playing") << Phase::Playing;
    QTest::newRow("dead") << Phase::Dead;
    QTest::newRow("out") << Phase::Out;
}

void Form1Test::restartInEveryPhase() {
    QFETCH(Phase, phase);
    // The draw and the number given to bringTo must name the same cell. Otherwise the click meant
    // to be fatal would be a safe one, and bringTo would fail for the dead and out rows.
    ShownForm form({FixedSource::DrawFor(4)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(bringTo(form.get(), phase, 4));

    // Whatever the phase left behind, a new game must cover and enable all nine cells and stop the
    // timer.
    startGame(form.get());
    QStringList expected;
    for (int k = 1; k <= 9; ++k) expected << "Image1+";
    expected << "timer off";
    QCOMPARE(state(form.get()), expected);
}

void Form1Test::restartTwiceDrawsAfresh() {
    ShownForm form({FixedSource::DrawFor(5), FixedSource::DrawFor(2)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The first game is dropped without a click, so all it does is use up the first draw.
    startGame(form.get());
    startGame(form.get());

    // Cell 5 was fatal only in the first game.
    click(form.get(), 5);
    QCOMPARE(shownPicture(form.get(), 5), QStringLiteral("Image2"));
    // Cell 1 stands for the rest of the board: still enabled after a safe click, disabled after
    // the fatal one.
    QVERIFY(cell(form.get(), 1)->isEnabled());
    click(form.get(), 2);
    QCOMPARE(shownPicture(form.get(), 2), QStringLiteral("Image12"));
    QVERIFY(!cell(form.get(), 1)->isEnabled());
}

void Form1Test::clicksOutsidePlayChangeNothing_data() {
    QTest::addColumn<Phase>("phase");
    QTest::newRow("title") << Phase::Title;
    QTest::newRow("dead") << Phase::Dead;
    QTest::newRow("out") << Phase::Out;
}

void Form1Test::clicksOutsidePlayChangeNothing() {
    QFETCH(Phase, phase);
    ShownForm form({FixedSource::DrawFor(6)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(bringTo(form.get(), phase, 6));

    // In the dead row the timer is already running, so the second reading has to come before its
    // tick; nothing in between may wait.
    const QStringList before = state(form.get());
    for (int k = 1; k <= 9; ++k) click(form.get(), k);
    QCOMPARE(state(form.get()), before);
}

void Form1Test::safeThenFatalClick_data() {
    QTest::addColumn<int>("safe");
    QTest::addColumn<int>("fatal");
    QTest::newRow("corner then corner") << 9 << 1;
    QTest::newRow("edge then centre") << 4 << 5;
    QTest::newRow("corner then last") << 1 << 9;
}

void Form1Test::safeThenFatalClick() {
    QFETCH(int, safe);
    QFETCH(int, fatal);
    ShownForm form({FixedSource::DrawFor(fatal)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());

    QStringList expected = nineOf("Image1");
    expected[safe - 1] = "Image2";
    // The second round clicks the revealed cell again, which must change no face, disable no cell
    // and leave the timer off.
    for (int round = 0; round < 2; ++round) {
        click(form.get(), safe);
        QCOMPARE(faces(form.get()), expected);
        for (int k = 1; k <= 9; ++k) QVERIFY(cell(form.get(), k)->isEnabled());
        QVERIFY(!timer1(form.get())->isActive());
    }

    click(form.get(), fatal);
    // Only the fatal cell gets a new face. The safe one keeps Image2 and the others stay covered
    // until the tick.
    expected[fatal - 1] = "Image12";
    QCOMPARE(faces(form.get()), expected);
    for (int k = 1; k <= 9; ++k) QVERIFY(!cell(form.get(), k)->isEnabled());
    QTimer* timer = timer1(form.get());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    // A timer just started has close to 2000 ms left. The bound of 1000 forgives a slow run but
    // still fails a countdown that is more than half over.
    QVERIFY2(timer->remainingTime() > 1000, qPrintable(QString::number(timer->remainingTime())));
}

void Form1Test::tickShowsOutTiles() {
    ShownForm form({FixedSource::DrawFor(3)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 3);

    // The tick replaces every face, including the skull on cell 3, so no trace of the game is left
    // in the list.
    QTRY_COMPARE_WITH_TIMEOUT(faces(form.get()), tilesFrom(21), 6000);
    QVERIFY(timer1(form.get())->isActive());
    for (int k = 1; k <= 9; ++k) QVERIFY(!cell(form.get(), k)->isEnabled());
}

void Form1Test::restartBeforeTickCancelsIt() {
    ShownForm form({FixedSource::DrawFor(7)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 7);
    QVERIFY(timer1(form.get())->isActive());

    startGame(form.get());
    // Longer than the 2000 ms interval, so a timer left running would have fired by now and shown
    // the out tiles.
    QTest::qWait(3000);
    QCOMPARE(faces(form.get()), nineOf("Image1"));
    QVERIFY(!timer1(form.get())->isActive());
    QVERIFY(cell(form.get(), 1)->isEnabled());
}

void Form1Test::rearmingCountsFromTheNewFatalClick() {
    ShownForm form({FixedSource::DrawFor(3), FixedSource::DrawFor(8)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 3);
    // Uses up 1500 of the 2000 ms. A countdown carried over from the first game would have about
    // 500 left and fail the check against 1000 below.
    QTest::qWait(1500);

    startGame(form.get());
    click(form.get(), 8);
    QCOMPARE(shownPicture(form.get(), 8), QStringLiteral("Image12"));
    QTimer* timer = timer1(form.get());
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() > 1000, qPrintable(QString::number(timer->remainingTime())));
    QTRY_COMPARE_WITH_TIMEOUT(faces(form.get()), tilesFrom(21), 6000);
}

void Form1Test::disabledCellsLookTheSame() {
    ShownForm form({FixedSource::DrawFor(9)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // All three images are turned into the same format, so that only their pixels can differ.
    const QImage hidden = form->pictures()
                              .picture(quorvane::Picture::Image1)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);

    startGame(form.get());
    // Cell 1 is not clicked, so it stays covered and only its enabled flag differs between the two
    // grabs. Qt styles commonly grey out a disabled pixmap, which must not happen here.
    PictureCell* c = cell(form.get(), 1);
    QVERIFY(c->isEnabled());
    const QImage enabled = c->grab().toImage().convertToFormat(QImage::Format_RGB32);

    click(form.get(), 9);
    QVERIFY(!c->isEnabled());
    const QImage disabled = c->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QCOMPARE(enabled, hidden);
    QCOMPARE(disabled, enabled);
}

void Form1Test::closingDestroysTheWindow() {
    ShownForm form({FixedSource::DrawFor(1)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QPointer<Form1> watched = form.get();
    // Set up before the close, or the signal could be missed.
    QSignalSpy destroyed(form.get(), &QObject::destroyed);

    QVERIFY(form->close());
    // Qt leaves deletion on close to the event loop, so the signal is waited for. ShownForm's
    // pointer is null afterwards and its destructor has nothing to delete.
    QTRY_COMPARE(destroyed.count(), 1);
    QVERIFY(watched.isNull());
}

void Form1Test::accessibleNamesFollowTheBoard() {
    ShownForm form({FixedSource::DrawFor(9)});
    auto name = [&](int k) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(cell(form.get(), k));
        // A missing interface gives an empty name, so the comparison fails and the test does not
        // crash.
        return a ? a->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(1), QString::fromUtf8("マス１：タイトル"));
    startGame(form.get());
    QCOMPARE(name(5), QString::fromUtf8("マス５：？"));
    click(form.get(), 3);
    QCOMPARE(name(3), QString::fromUtf8("マス３：ＯＫ"));
    click(form.get(), 9);
    QCOMPARE(name(9), QString::fromUtf8("マス９：ドクロ"));
    // The fatal click renames its own cell only; one that was not clicked keeps the name of a
    // covered cell.
    QCOMPARE(name(1), QString::fromUtf8("マス１：？"));

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
    // Leaves the test if the bar has no interface or not exactly one child, because the next line
    // uses child(0) unchecked.
    QVERIFY(bar && bar->childCount() == 1);
    QCOMPARE(bar->child(0)->text(QAccessible::Name), QString::fromUtf8("メニュー"));
}

// The include below has to follow the class: a Q_OBJECT class defined in a .cpp file gets its moc
// code that way.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
