// Both windows open on the screen's available area; run at several scale factors on one
// 1600 x 1200 screen (see CMakeLists.txt).
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "Form1.h"
#include "PinnedFonts.h"
#include "frmAbout.h"

using namespace quorvane;

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The screen of screen-1600x1200.json, not the platform's default one.
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("small"));
        // The menu bar's height, and so where the board lies, comes from the font.
        QCOMPARE(UnpinnedFontFamilies(), QString());
    }
    void windowsOpenOnTheScreen_data();
    void windowsOpenOnTheScreen();
};

void PlacementTest::windowsOpenOnTheScreen_data() {
    QTest::addColumn<bool>("about");
    // Where the window's client area is stored, in pixels.
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("Form1") << false << QPoint(296, 295);
    QTest::newRow("frmAbout") << true << QPoint(456, 276);
}

void PlacementTest::windowsOpenOnTheScreen() {
    QFETCH(bool, about);
    QFETCH(QPoint, stored);
    Form1 form;
    std::unique_ptr<frmAbout> dialog;
    QWidget* window = &form;
    if (about) {
        dialog = std::make_unique<frmAbout>(QIcon());
        window = dialog.get();
    }
    // The client area of Form1 lies below its menu bar.
    QWidget* client = about ? window : form.findChild<QWidget*>(QStringLiteral("client"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("(%1, %2 %3x%4) in %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    // Where the stored place fits, it is kept.
    const QRect storedClient(stored, client->size());
    if (area.contains(storedClient.adjusted(-8, -40, 8, 8)))
        QCOMPARE(client->mapToGlobal(QPoint(0, 0)), stored);
}

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
