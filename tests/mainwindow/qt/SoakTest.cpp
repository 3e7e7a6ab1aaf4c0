#include <QFile>
#include <QPointer>
#include <QTest>
#include <memory>
#include <vector>

#include "FixedSource.h"
#include "Form1.h"
#include "FormDriver.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::FormDriver;

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif

namespace {

constexpr int kCycles = 1000;
constexpr int kWarmUpCycles = 100;
constexpr long kAllowedGrowthKiB = 1024;

// Resident set size from /proc/self/status; -1 if it cannot be read.
long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Lets closed windows go and pending paints and posted events run.
void Settle() {
    FormDriver::DeleteClosed();
    QCoreApplication::processEvents();
    FormDriver::DeleteClosed();
}

// Fatal cells of the games in turn: every cell, in a scattered order.
std::vector<float> Draws() {
    std::vector<float> draws;
    for (int i = 0; i < 9; ++i) draws.push_back(FixedSource::DrawFor(i * 4 % 9 + 1));
    return draws;
}

int FatalOfGame(int game) { return game % 9 * 4 % 9 + 1; }

// One About window opened, painted and closed, then one whole game.
void Cycle(FormDriver& window, int i) {
    Form1* form = window.form();
    window.openAbout();
    QVERIFY(form->about());
    QCoreApplication::processEvents();
    window.closeAbout(static_cast<FormDriver::CloseBy>(i % 3));
    QVERIFY(!form->about());

    window.newGame();
    const int fatal = FatalOfGame(i);
    QCOMPARE(form->board().deadCell(), fatal);
    // Cells from a different start each game, until the fatal one.
    for (int n = 0, k = i % 9 + 1; n < 9; ++n, k = k % 9 + 1) {
        window.click(k);
        if (k == fatal) break;
        QCOMPARE(window.cell(k)->picture().cacheKey(),
                 form->pictures().picture(quorvane::Picture::Image2).cacheKey());
    }
    QCOMPARE(window.cell(fatal)->picture().cacheKey(),
             form->pictures().picture(quorvane::Picture::Image12).cacheKey());
    QVERIFY(!window.cell(fatal)->isEnabled());
    QVERIFY(window.tick());
    for (int k = 1; k <= 9; ++k)
        QCOMPARE(window.cell(k)->picture().cacheKey(),
                 form->pictures().picture(quorvane::OutTilePicture(k)).cacheKey());
    QCoreApplication::processEvents();
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        FormDriver::MuteRaiseWarnings(true);
    }
    void cleanupTestCase() { FormDriver::MuteRaiseWarnings(false); }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    void manyGamesAndAboutWindowsKeepMemoryFlat();
};

void SoakTest::manyGamesAndAboutWindowsKeepMemoryFlat() {
    // Widgets left behind stay reachable from the application, out of a leak
    // checker's sight; counting them catches that.
    const auto widgetsBefore = QApplication::allWidgets().size();
    QPointer<Form1> form = new Form1(std::make_unique<FixedSource>(Draws()));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.data()));
    FormDriver window(form);
    QVERIFY(window.complete());

    long warmKiB = -1;
    qsizetype warmAppChildren = -1;
    for (int i = 0; i < kCycles; ++i) {
        Cycle(window, i);
        if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("in cycle %1").arg(i)));
        if (i + 1 == kWarmUpCycles) {
            Settle();
            warmKiB = ResidentKiB();
            warmAppChildren = qApp->children().size();
        }
    }
    Settle();
    const long endKiB = ResidentKiB();
    qInfo("VmRSS after %d cycles: %ld KiB; after %d: %ld KiB; growth %ld KiB", kWarmUpCycles,
          warmKiB, kCycles, endKiB, endKiB - warmKiB);
    // Small objects left with the application would hide under the RSS bound.
    QCOMPARE(qApp->children().size(), warmAppChildren);
    QCOMPARE(FormDriver::AboutWindows(), 0);
    delete form.data();
    Settle();
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);

    QVERIFY(warmKiB > 0 && endKiB > 0);
#ifdef QV_ASAN
    QSKIP("AddressSanitizer keeps freed memory in quarantine; resident size says nothing here");
#endif
    QVERIFY2(endKiB - warmKiB <= kAllowedGrowthKiB,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(endKiB - warmKiB)));
}

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
