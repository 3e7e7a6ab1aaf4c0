// Which pictures the main window decodes, and at which scale, on a desktop of
// two screens: "one" at ratio 1 on the left, "two" at ratio 2 on its right
// (two-screens.json, given to the offscreen platform).
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

#include "FixedSource.h"
#include "FormDriver.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::FormDriver;
using quorvane::Picture;

namespace {

// The forms' sources are built from kFatal, and play clicks that cell third; kSafe has to be a
// different cell.
constexpr int kFatal = 5;
constexpr int kSafe = 1;
// Has to lie on the right-hand screen of the layout; the tests confirm that with onScreen after
// the move.
const QPoint kOnScreenTwo(900, 100);

// Steps of one game, in order; a row plays the first `steps` of them.
void play(FormDriver& driver, int steps) {
    // Each step builds on the ones before it: 3 starts a game, opens cell 1 and hits cell 5, while
    // 0 leaves the title as it is.
    if (steps >= 1) driver.newGame();
    if (steps >= 2) driver.click(kSafe);
    if (steps >= 3) driver.click(kFatal);
    if (steps >= 4) driver.tick();
}

QList<int> decodedNumbers(const Form1& form) {
    // Filled in the order of kAllPictures. The expected lists rise from the lowest number, so the
    // order has to agree as well.
    QList<int> numbers;
    // isDecoded only asks; fetching each picture here could itself decode it and spoil the result.
    for (Picture picture : quorvane::kAllPictures)
        if (form.pictures().isDecoded(picture)) numbers << quorvane::PictureNumber(picture);
    return numbers;
}

// Both ends are included, so range(13, 21) holds nine numbers. If from is above to, the list is
// empty.
QList<int> range(int from, int to) {
    QList<int> numbers;
    for (int n = from; n <= to; ++n) numbers << n;
    return numbers;
}

// What cell k shows, by identity with a decoded picture of the current set.
QString shown(FormDriver& driver, int k) {
    // The loop skips pictures not yet decoded, so looking at a cell does not fetch new ones. A
    // pixmap kept from the other screen's set finds no match and is reported as such.
    const qint64 key = driver.cell(k)->picture().cacheKey();
    for (Picture picture : quorvane::kAllPictures)
        if (driver.form()->pictures().isDecoded(picture) &&
            driver.form()->pictures().picture(picture).cacheKey() == key)
            return QString::fromStdString(quorvane::PictureName(picture));
    return QStringLiteral("(not of the current set)");
}

QStringList board(FormDriver& driver) {
    QStringList list;
    for (int k = 1; k <= 9; ++k)
        list << shown(driver, k) + (driver.cell(k)->isEnabled() ? "+" : "-");
    return list;
}

QImage devicePixels(const QPixmap& pixmap) {
    // Format and ratio are made equal on both sides, so that a comparison is about device pixels
    // alone. A cell of 50 by 50 at ratio 2 gives an image of 100 by 100.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

bool onScreen(Form1* form, int index) {
    // windowHandle is null until the native window exists, so it is tested first. index follows
    // the order of QGuiApplication::screens(), with 0 for screen one.
    return form->windowHandle() &&
           form->windowHandle()->screen() == QGuiApplication::screens()[index];
}

}  // namespace

class Form1PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesOnlyWhatTheBoardHasShown_data();
    void decodesOnlyWhatTheBoardHasShown();
    void cellsFollowTheWindowsScreen_data();
    void cellsFollowTheWindowsScreen();
    void windowMadeOnTheOtherScreenStartsWithItsArtwork();
};

void Form1PicturesTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Has to pass before screens[1] is used. When a check in initTestCase fails, Qt Test does not
    // run the tests that follow.
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
    // The highest ratio of any screen: what a window on screen one must not go by.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void Form1PicturesTest::decodesOnlyWhatTheBoardHasShown_data() {
    // The decoded pictures only add up, and title tiles 13 to 21 stay among them. A new game adds
    // 1, a safe cell 2, and the fatal cell 12, which extends the range to 12 to 21; the tick then
    // adds 22 to 30.
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("decoded");
    QTest::newRow("title") << 0 << range(13, 21);
    QTest::newRow("new game") << 1 << QList<int>{1} + range(13, 21);
    QTest::newRow("safe cell") << 2 << QList<int>{1, 2} + range(13, 21);
    QTest::newRow("fatal cell") << 3 << QList<int>{1, 2} + range(12, 21);
    QTest::newRow("game over") << 4 << QList<int>{1, 2} + range(12, 30);
}

void Form1PicturesTest::decodesOnlyWhatTheBoardHasShown() {
    QFETCH(int, steps);
    QFETCH(QList<int>, decoded);
    const std::unique_ptr<Form1> form(
        new Form1(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(kFatal)})));
    // The unique_ptr owns the form, so closing it must not delete it as well, or it would be
    // deleted twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FormDriver driver(form.get());
    QVERIFY(driver.complete());
    play(driver, steps);
    QCOMPARE(decodedNumbers(*form), decoded);
}

void Form1PicturesTest::cellsFollowTheWindowsScreen_data() {
    QTest::addColumn<int>("steps");
    QTest::newRow("title") << 0;
    QTest::newRow("playing") << 2;
    QTest::newRow("game over") << 4;
}

void Form1PicturesTest::cellsFollowTheWindowsScreen() {
    QFETCH(int, steps);
    const std::unique_ptr<Form1> form(
        new Form1(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(kFatal)})));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(onScreen(form.get(), 0));  // the stored position lies on screen one
    FormDriver driver(form.get());
    QVERIFY(driver.complete());
    play(driver, steps);

    const QStringList before = board(driver);
    // Keys of the pictures at ratio 1, kept to compare with once the window is back on screen one.
    QList<qint64> keysOnOne;
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(driver.cell(k)->picture().devicePixelRatio(), 1.0);
        keysOnOne << driver.cell(k)->picture().cacheKey();
    }

    form->move(kOnScreenTwo);
    // The change of screen may arrive through the event loop, so it is waited for.
    QTRY_VERIFY(onScreen(form.get(), 1));
    // The names and enabled flags are the same, but now found in the set for ratio 2; a cell left
    // with its old pixmap would not match.
    QCOMPARE(board(driver), before);
    for (int k = 1; k <= 9; ++k) {
        const QPixmap& picture = driver.cell(k)->picture();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // 100 device pixels at ratio 2 cover 50 logical ones, so the cell keeps its size while its
        // artwork doubles.
        QCOMPARE(picture.size(), QSize(100, 100));
        QCOMPARE(driver.cell(k)->size(), QSize(50, 50));
        // Drawn pixel for pixel from the 2x artwork, not scaled up from 1x.
        QCOMPARE(devicePixels(driver.cell(k)->grab()), devicePixels(picture));
    }

    // Back on screen one the cells show the pictures decoded the first time.
    form->move(QPoint(100, 100));
    QTRY_VERIFY(onScreen(form.get(), 0));
    QCOMPARE(board(driver), before);
    // Equal keys mean the very same pixmaps, so the first set must be kept while the window is on
    // the other screen.
    for (int k = 1; k <= 9; ++k) QCOMPARE(driver.cell(k)->picture().cacheKey(), keysOnOne[k - 1]);
}

void Form1PicturesTest::windowMadeOnTheOtherScreenStartsWithItsArtwork() {
    const std::unique_ptr<Form1> form(
        new Form1(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(kFatal)})));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // Moved before it is shown, so the window starts on screen two and no later change of screen
    // can put its pictures right.
    form->move(kOnScreenTwo);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(onScreen(form.get(), 1));
    FormDriver driver(form.get());
    QVERIFY(driver.complete());
    for (int k = 1; k <= 9; ++k) {
        QCOMPARE(driver.cell(k)->picture().devicePixelRatio(), 2.0);
        // Title tiles at ratio 2: cell 1 shows Image13 and cell 9 shows Image21.
        QCOMPARE(shown(driver, k), QStringLiteral("Image%1").arg(12 + k));
    }
}

QTEST_MAIN(Form1PicturesTest)
#include "Form1PicturesTest.moc"
