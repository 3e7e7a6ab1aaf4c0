// Windows on a desktop of two screens: "one" at ratio 1 on the left, "two" at ratio 2 on its
// right (tests/mainwindow/qt/two-screens.json, given to the offscreen platform).
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "PixelRatioWatcher.h"
#include "ScreenPlacement.h"

using quorvane::PixelRatioWatcher;
using quorvane::ScreenPlacement;

namespace {

const QPoint kOnOne(100, 100);
const QPoint kOnTwo(900, 100);

bool onScreen(QWidget* window, int index) {
    return window->windowHandle() &&
           window->windowHandle()->screen() == QGuiApplication::screens()[index];
}

QString describe(const QRect& r) {
    return QStringLiteral("(%1, %2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedPlaceOnNoScreenIsMovedOntoOne_data();
    void storedPlaceOnNoScreenIsMovedOntoOne();
    void oneChangeOfRatioIsToldOnce();
};

void ScreensTest::initTestCase() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->geometry(), QRect(0, 0, 800, 600));
    QCOMPARE(screens[1]->geometry(), QRect(800, 0, 800, 600));
    QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
}

void ScreensTest::storedPlaceOnNoScreenIsMovedOntoOne_data() {
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("on screen two, fitting") << QPoint(900, 100) << true;
    QTest::newRow("below screen one") << QPoint(100, 700) << false;
    QTest::newRow("right of both") << QPoint(1700, 100) << false;
    QTest::newRow("above and left of both") << QPoint(-500, -400) << false;
}

void ScreensTest::storedPlaceOnNoScreenIsMovedOntoOne() {
    QFETCH(QPoint, stored);
    QFETCH(bool, kept);
    QWidget window;
    window.setGeometry(QRect(stored, QSize(360, 202)));
    ScreenPlacement::KeepOnScreen(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect frame = window.frameGeometry();
    bool onAScreen = false;
    for (QScreen* screen : QGuiApplication::screens())
        onAScreen = onAScreen || screen->availableGeometry().contains(frame);
    QVERIFY2(onAScreen, qPrintable(describe(frame)));
    if (kept) QCOMPARE(window.geometry().topLeft(), stored);
}

// However often the window went from one screen to the other before, each move tells its new
// ratio once.
void ScreensTest::oneChangeOfRatioIsToldOnce() {
    // Outlives the window, whose watcher may be told once more while it is destroyed.
    QList<qreal> told;
    QWidget window;
    window.setGeometry(QRect(kOnOne, QSize(145, 170)));
    new PixelRatioWatcher(&window, [&told](qreal ratio) { told << ratio; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<qreal> expected{1.0};
    QCOMPARE(told, expected);

    for (int i = 1; i <= 6; ++i) {
        const bool toTwo = i % 2 == 1;
        window.move(toTwo ? kOnTwo : kOnOne);
        QTRY_VERIFY(onScreen(&window, toTwo ? 1 : 0));
        QCoreApplication::processEvents();
        expected << (toTwo ? 2.0 : 1.0);
        QCOMPARE(told, expected);
    }
}

QTEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
