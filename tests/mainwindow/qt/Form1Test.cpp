/*
 * Drives a real, shown Form1 through its child widgets and compares what it shows with expected
 * picture names, enabled flags and timer state. Each test fixes the fatal cells through a list of
 * draws, reaches a phase by triggering the menu item and clicking cells, then reads the result
 * back with helpers that find children by object name. Pictures are matched by pixmap identity but
 * reported by name, so a failed comparison prints a readable list. Ticks are delivered by hand, so
 * no test has to sit through the timer's two second interval.
 */
#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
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
#include "FormDriver.h"
#include "HeardAnnouncements.h"
#include "PictureCell.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::FormDriver;
using quorvane::PictureCell;
using quorvane::PictureSet;

namespace {

// The situations the data-driven tests start from. bringTo gives them their meaning: nothing done
// yet, two safe cells opened, the fatal cell just clicked with the timer armed, and the board
// after one tick.
enum class Phase { Title, Playing, Dead, Out };

// A shown Form1 with known fatal cells; deleted at the end unless it already
// deleted itself on close.
class ShownForm {
public:
    // Each new game takes the next draw, and DrawFor(k) is the draw that makes cell k fatal. A
    // test may start more games than it lists draws, as restartInEveryPhase does with one.
    explicit ShownForm(std::vector<float> draws)
        : form_(new Form1(std::make_unique<FixedSource>(std::move(draws)))) {
        form_->show();
    }
    // The QPointer turns null when the form is destroyed by closing, and deleting null does
    // nothing. With a plain pointer, closingDestroysTheWindow would end in a second delete.
    ~ShownForm() { delete form_.data(); }
    // Two copies would point at the same form, and the first to go would destroy it under the
    // other.
    ShownForm(const ShownForm&) = delete;
    ShownForm& operator=(const ShownForm&) = delete;

    Form1* get() const { return form_.data(); }
    Form1* operator->() const { return form_.data(); }

private:
    QPointer<Form1> form_;
};

// Cells 1 to 9 are the widgets Image3 to Image11. The pictures expected in these tests use other
// numbers: 1, 2 and 12 to 30. An unknown name gives null, which startState checks and the other
// callers don't.
PictureCell* cell(Form1* form, int k) {
    return form->findChild<PictureCell*>(QStringLiteral("Image%1").arg(k + 2));
}

QTimer* timer1(Form1* form) { return form->findChild<QTimer*>(QStringLiteral("Timer1")); }

QAction* action(Form1* form, const char* name) {
    return form->findChild<QAction*>(QString::fromLatin1(name));
}

// Callers read the board right after this without running the event loop, so a new game has to be
// complete by the time trigger() returns.
void startGame(Form1* form) { action(form, "hajime")->trigger(); }

// The click is sent whether or not the cell is enabled, which is what the tests of a locked board
// need.
void click(Form1* form, int k) { QTest::mouseClick(cell(form, k), Qt::LeftButton); }

// One tick of Timer1 as the running timer delivers it, without waiting 2 s.
bool tick(Form1* form) { return FormDriver(form).tick(); }

// Whether the timer was started no earlier than `since` was: at most the time
// since then has gone from its interval. Load only makes this easier to pass,
// never makes it fail, and a timer left running from before does fail it.
bool startedSince(QTimer* timer, const QElapsedTimer& since, QString* why) {
    // If the elapsed time were read first, a pause between the two reads would shrink the
    // remaining time without being accounted for, and a slow machine could fail the check.
    const int remaining = timer->remainingTime();  // read before the elapsed time
    // Say 40 ms have elapsed: the limit is 2000 - 40 - 1 = 1959. A timer started 3 ms after
    // `since` has about 1963 ms left and passes; one that was already running 100 ms before
    // `since` has about 1860 left and fails.
    const qint64 elapsed = since.elapsed();
    // remainingTime() rounds up and elapsed() down; one more ms for safety.
    const bool ok = timer->isActive() && remaining >= timer->interval() - elapsed - 1;
    *why = QStringLiteral("active %1, %2 ms left of %3, %4 ms after the click")
               .arg(timer->isActive())
               .arg(remaining)
               .arg(timer->interval())
               .arg(elapsed);
    return ok;
}

// The set's picture that cell k shows, found by identity: a copy with the
// same content but another cacheKey does not count.
QString shownPicture(Form1* form, int k) {
    const qint64 key = cell(form, k)->picture().cacheKey();
    for (quorvane::Picture picture : quorvane::kAllPictures)
        if (form->pictures().picture(picture).cacheKey() == key)
            return QString::fromStdString(quorvane::PictureName(picture));
    // Returned as text instead of failing here, so that the caller's list comparison shows at
    // which cell the foreign picture sits.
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
    // tilesFrom(12) gives Image13 to Image21, the title tiles, and tilesFrom(21) gives Image22 to
    // Image30, the tiles after a tick.
    QStringList list;
    for (int k = 1; k <= 9; ++k) list << QStringLiteral("Image%1").arg(first + k);
    return list;
}

// Faces, enabled flags and timer in one comparable, printable list.
QStringList state(Form1* form) {
    // Ten entries: nine such as "Image1+" for an enabled cell or "Image12-" for a disabled one,
    // then the timer. The time left on the timer is not part of it.
    QStringList list;
    for (int k = 1; k <= 9; ++k)
        list << shownPicture(form, k) + (cell(form, k)->isEnabled() ? "+" : "-");
    list << (timer1(form)->isActive() ? "timer on" : "timer off");
    return list;
}

// Goes `step` cells on from the fatal one and wraps from 9 to 1; steps 1 to 8 can't land on the
// fatal cell. For fatal 7, step 1 gives 6 + 1 = 7, 7 % 9 + 1 = 8, and step 4 gives 10 % 9 + 1 = 2.
int safeCell(int fatal, int step) { return (fatal - 1 + step) % 9 + 1; }

// Plays the form's current game with the given fatal cell into the phase.
bool bringTo(Form1* form, Phase phase, int fatal) {
    // The title is simply the state of a new form, so the form must not have been played before.
    // `fatal` must match the form's next draw, as nothing here sets it.
    if (phase == Phase::Title) return true;
    startGame(form);
    if (phase == Phase::Playing) {
        click(form, safeCell(fatal, 1));
        click(form, safeCell(fatal, 4));
        return true;
    }
    click(form, fatal);
    // The last two phases confirm that they were reached. A wrong `fatal` would open a safe cell
    // and leave the timer unarmed, and callers would stop at their QVERIFY instead of testing the
    // wrong phase.
    if (phase == Phase::Dead) return form->board().timerArmed();
    return tick(form) && faces(form) == tilesFrom(21);
}

}  // namespace

// Lets Phase be stored in a test data column and fetched again. It has to stand at global scope,
// outside the unnamed namespace, and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Phase)

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    // QTest runs the private slots in the order of declaration, with initTestCase once before the
    // rest. A slot ending in _data is not a test itself: it fills the rows for the slot of the
    // same name, so both names must change together.
    void initTestCase();

    void startState();
    void menuHasTwoPlainItems();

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
    void accessibleNames_data();
    void accessibleNames();
    void screenReaderHearsEachNewsOnce();

    void windowIsFixedWithOnlyACloseBox();
    void clientStartsAtItsStoredPlace();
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
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());

    auto* client = form->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client);
    QCOMPARE(form->centralWidget(), client);
    QCOMPARE(client->size(), QSize(145, 149));

    for (int k = 1; k <= 9; ++k) {
        PictureCell* c = cell(form.get(), k);
        QVERIFY2(c, qPrintable(QStringLiteral("no cell Image%1").arg(k + 2)));
        QCOMPARE(c->parentWidget(), client);
        // The cells are 50 pixels wide on a 48 pixel grid, so neighbours overlap by 2. Cell 6 has
        // row 5 / 3 = 1 and column 5 % 3 = 2, which puts it at (96, 48). The right column ends at
        // 146, so the 145 wide client cuts off its last pixel.
        const int row = (k - 1) / 3, col = (k - 1) % 3;
        QCOMPARE(c->geometry(), QRect(col * 48, row * 48, 50, 50));
        QVERIFY(!c->isEnabled());
        QCOMPARE(c->picture().cacheKey(),
                 form->pictures().picture(quorvane::TitleTilePicture(k)).cacheKey());
    }
    // The loop trusts TitleTilePicture for the order of the tiles; this spells the order out on
    // its own, so a change in that mapping is noticed.
    QCOMPARE(faces(form.get()), tilesFrom(12));

    QTimer* timer = timer1(form.get());
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    // The timer has to repeat, because tickShowsOutTiles expects it to go on running after a tick.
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
    // Names and texts are collected in menu order and compared as whole lists, so an extra,
    // missing or swapped item fails as well.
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
    QCOMPARE(names, (QStringList{"hajime", "var"}));
    QCOMPARE(texts, (QStringList{"はじめから", "バージョン"}));

    // Checks the menu title a second time through the accessibility tree, which is where a screen
    // reader takes it from.
    QAccessibleInterface* accessibleBar = QAccessible::queryAccessibleInterface(form->menuBar());
    QVERIFY(accessibleBar && accessibleBar->childCount() == 1);
    QCOMPARE(accessibleBar->child(0)->text(QAccessible::Name), QStringLiteral("メニュー"));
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
    ShownForm form({FixedSource::DrawFor(4)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(bringTo(form.get(), phase, 4));

    // From the dead and out phases this must undo both the locked cells and the running timer.
    // From the title it is the first game, from the other phases the second.
    startGame(form.get());
    QStringList expected;
    for (int k = 1; k <= 9; ++k) expected << "Image1+";
    expected << "timer off";
    QCOMPARE(state(form.get()), expected);
}

void Form1Test::restartTwiceDrawsAfresh() {
    // The first game takes the draw for cell 5 and the second the draw for cell 2. Had the second
    // start kept the old draw, the click on 5 would show Image12 and lock the board.
    ShownForm form({FixedSource::DrawFor(5), FixedSource::DrawFor(2)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    startGame(form.get());

    // Cell 5 was fatal only in the first game.
    click(form.get(), 5);
    QCOMPARE(shownPicture(form.get(), 5), QStringLiteral("Image2"));
    QVERIFY(cell(form.get(), 1)->isEnabled());
    click(form.get(), 2);
    QCOMPARE(shownPicture(form.get(), 2), QStringLiteral("Image12"));
    QVERIFY(!cell(form.get(), 1)->isEnabled());
}

void Form1Test::clicksOutsidePlayChangeNothing_data() {
    // Playing has no row, since there a click on a covered cell does change the board.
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

    const QStringList before = state(form.get());
    // The nine clicks include cell 6, the fatal one, which must not start the end of the game a
    // second time.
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
    // The second round clicks the cell that is already open, which must change nothing and must
    // not end the game.
    for (int round = 0; round < 2; ++round) {
        click(form.get(), safe);
        QCOMPARE(faces(form.get()), expected);
        for (int k = 1; k <= 9; ++k) QVERIFY(cell(form.get(), k)->isEnabled());
        QVERIFY(!timer1(form.get())->isActive());
    }

    // The clock starts before the click, so a timer started by that click can't be older than the
    // clock. startedSince depends on this order.
    QElapsedTimer fatalClick;
    fatalClick.start();
    click(form.get(), fatal);
    expected[fatal - 1] = "Image12";
    QCOMPARE(faces(form.get()), expected);
    for (int k = 1; k <= 9; ++k) QVERIFY(!cell(form.get(), k)->isEnabled());
    QTimer* timer = timer1(form.get());
    QCOMPARE(timer->interval(), 2000);
    QString why;
    QVERIFY2(startedSince(timer, fatalClick, &why), qPrintable(why));
}

void Form1Test::tickShowsOutTiles() {
    ShownForm form({FixedSource::DrawFor(3)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 3);

    // The tick goes through the timer's own signal, as the real one does.
    QVERIFY(tick(form.get()));
    QCOMPARE(faces(form.get()), tilesFrom(21));
    // The timer is not stopped by its own tick; only a new game stops it.
    QVERIFY(timer1(form.get())->isActive());
    for (int k = 1; k <= 9; ++k) QVERIFY(!cell(form.get(), k)->isEnabled());

    // Later ticks show the same picture again and keep the board locked.
    QVERIFY(tick(form.get()));
    QCOMPARE(faces(form.get()), tilesFrom(21));
    for (int k = 1; k <= 9; ++k) QVERIFY(!cell(form.get(), k)->isEnabled());
}

void Form1Test::restartBeforeTickCancelsIt() {
    ShownForm form({FixedSource::DrawFor(7)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 7);
    // Without this check the test would also pass if the fatal click had never armed the timer.
    QVERIFY(timer1(form.get())->isActive());

    startGame(form.get());
    // A stopped timer delivers no tick, however long one waits.
    QVERIFY(!timer1(form.get())->isActive());
    QCOMPARE(faces(form.get()), nineOf("Image1"));
    QVERIFY(cell(form.get(), 1)->isEnabled());
}

void Form1Test::rearmingCountsFromTheNewFatalClick() {
    ShownForm form({FixedSource::DrawFor(3), FixedSource::DrawFor(8)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    startGame(form.get());
    click(form.get(), 3);
    // Any time at all between the two fatal clicks tells a fresh start from
    // a timer that kept counting; its length only sets how clearly.
    QTest::qWait(100);

    startGame(form.get());
    QElapsedTimer fatalClick;
    // Started after the 100 ms wait. If the click comes 10 ms later, about 1989 ms must be left,
    // while a timer still counting from the first fatal click would have 1890 at most.
    fatalClick.start();
    click(form.get(), 8);
    QCOMPARE(shownPicture(form.get(), 8), QStringLiteral("Image12"));
    QString why;
    QVERIFY2(startedSince(timer1(form.get()), fatalClick, &why), qPrintable(why));
    QVERIFY(tick(form.get()));
    QCOMPARE(faces(form.get()), tilesFrom(21));
}

void Form1Test::disabledCellsLookTheSame() {
    ShownForm form({FixedSource::DrawFor(9)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // QImage comparison also compares the pixel format, so the three images are brought to the
    // same one, which has no alpha channel.
    const QImage hidden = form->pictures()
                              .picture(quorvane::Picture::Image1)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);

    startGame(form.get());
    PictureCell* c = cell(form.get(), 1);
    QVERIFY(c->isEnabled());
    const QImage enabled = c->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Clicking cell 9 locks the board but leaves cell 1 covered. Between the two grabs only its
    // enabled flag changes, so a greyed-out drawing of disabled cells would show up as a
    // difference.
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
    QSignalSpy destroyed(form.get(), &QObject::destroyed);

    QVERIFY(form->close());
    // Closing only schedules the deletion, so the event loop has to run before the form is gone;
    // QTRY_COMPARE keeps it running until the signal arrives or the wait times out.
    QTRY_COMPARE(destroyed.count(), 1);
    QVERIFY(watched.isNull());
}

// The cell numbers in the expected names are full-width digits; a plain ASCII digit would not
// compare equal.
void Form1Test::accessibleNames_data() {
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("name");
    // Cell 7 is fatal. Playing has shown OK on cells 8 and 2; the skull comes on a fresh board.
    QTest::newRow("title, first cell") << Phase::Title << 1 << "マス１：タイトル";
    QTest::newRow("title, last cell") << Phase::Title << 9 << "マス９：タイトル";
    QTest::newRow("question mark") << Phase::Playing << 5 << "マス５：？";
    QTest::newRow("OK") << Phase::Playing << 8 << "マス８：ＯＫ";
    QTest::newRow("skull") << Phase::Dead << 7 << "マス７：ドクロ";
    QTest::newRow("question mark beside the skull") << Phase::Dead << 4 << "マス４：？";
    QTest::newRow("game over, first cell") << Phase::Out << 1 << "マス１：ＯＵＴ！";
    QTest::newRow("game over, where the skull was") << Phase::Out << 7 << "マス７：ＯＵＴ！";
    QTest::newRow("game over, last cell") << Phase::Out << 9 << "マス９：ＯＵＴ！";
}

// What assistive technology reads from the window's own cells.
void Form1Test::accessibleNames() {
    QFETCH(Phase, phase);
    QFETCH(int, k);
    QFETCH(QString, name);
    ShownForm form({FixedSource::DrawFor(7)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(bringTo(form.get(), phase, 7));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell(form.get(), k));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// Said at once, whatever has the focus: each reveal and the game over, once; a new game and the
// later ticks say nothing. Neither the cells' description nor a key binding may carry anything,
// or a screen reader reads it with every move onto a cell.
void Form1Test::screenReaderHearsEachNewsOnce() {
    ShownForm form({FixedSource::DrawFor(7), FixedSource::DrawFor(3)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Created before the first game, so an announcement made by starting it would appear in the
    // first take(). Each take() returns only what was heard since the one before.
    HeardAnnouncements heard;
    startGame(form.get());
    click(form.get(), 2);
    click(form.get(), 7);
    QCOMPARE(heard.take(), QStringList({"マス２：ＯＫ", "マス７：ドクロ"}));
    // Two ticks, yet one message is expected: the second tick shows the same tiles and must stay
    // silent.
    QVERIFY(tick(form.get()));
    QVERIFY(tick(form.get()));
    QCOMPARE(heard.take(), QStringList{"ゲームオーバー：ＯＵＴ！"});

    QAccessibleInterface* board =
        QAccessible::queryAccessibleInterface(cell(form.get(), 1))->parent();
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("盤面"));
    for (int k = 1; k <= 9; ++k) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(cell(form.get(), k));
        QCOMPARE(a->text(QAccessible::Description), QString());
        QAccessibleActionInterface* actions = a->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList());
    }

    startGame(form.get());
    QCOMPARE(heard.take(), QStringList());
    // The same cell with the same text as in the first game has to be announced again, so repeats
    // may not be suppressed across games.
    click(form.get(), 2);
    QCOMPARE(heard.take(), QStringList{"マス２：ＯＫ"});
}

void Form1Test::windowIsFixedWithOnlyACloseBox() {
    ShownForm form({FixedSource::DrawFor(1)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const Qt::WindowFlags flags = form->windowFlags();
    // The mask isolates the window type, which must be exactly Qt::Window. Dialog and Tool contain
    // the same bit along with others, so testing for Qt::Window alone would accept them too.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    // Without the customize hint the desktop decides the buttons itself.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::Tool));  // shown in the taskbar
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());

    // A new game does not make it resizable.
    startGame(form.get());
    QCOMPARE(form->minimumSize(), form->maximumSize());
}

// The stored place is that of the client area, not of the window frame, hence mapToGlobal on the
// client's own corner. At 15 twips to the pixel, 4440 / 15 = 296 and 4425 / 15 = 295.
void Form1Test::clientStartsAtItsStoredPlace() {
    ShownForm form({FixedSource::DrawFor(1)});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* client = form->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client);
    // 4440 and 4425 twips; the menu bar lies above this point, not across it.
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(296, 295));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
