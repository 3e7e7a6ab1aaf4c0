// The game loads no image-format plugin: its pictures are PNG, which Qt decodes itself. A
// reader left to detect the format would load every plugin it finds to ask each one, which
// costs start-up time and memory. Read from what this process has mapped, after the whole
// game on both scales and the About window, so that any path to a picture is covered.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>
#include <memory>

#include "FixedSource.h"
#include "FormDriver.h"
#include "ResourceIconStyle.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::FormDriver;

namespace {

// The image-format plugins mapped into this process.
QStringList mappedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        if (at < 0) continue;
        const QString path = QString::fromLocal8Bit(line.mid(at));
        if (path.contains(QLatin1String("/imageformats/")) && !found.contains(path)) found << path;
    }
    return found;
}

}  // namespace

class Form1PluginsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void thereArePluginsToLoad();
    void aWholeGameLoadsNone();
};

// The style the game's main sets, whose menu-bar arrows load no plugin either.
void Form1PluginsTest::initTestCase() {
    QApplication::setStyle(new quorvane::ResourceIconStyle(QApplication::style()));
}

// Without any plugin installed the check below could not fail.
void Form1PluginsTest::thereArePluginsToLoad() {
    const QString dir = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats";
    QVERIFY2(!QDir(dir).entryList(QDir::Files).isEmpty(), qPrintable(dir));
}

void Form1PluginsTest::aWholeGameLoadsNone() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<Form1> form(
        new Form1(std::make_unique<FixedSource>(std::vector<float>{FixedSource::DrawFor(5)})));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FormDriver driver(form.get());
    QVERIFY(driver.complete());
    driver.newGame();
    driver.click(1);
    driver.click(5);
    QVERIFY(driver.tick());
    driver.openAbout();
    QVERIFY(form->about());
    QVERIFY(QTest::qWaitForWindowExposed(form->about()));
    // Every picture again at the other scale, as a move to a screen of ratio 2 decodes them.
    const quorvane::PictureSet other(2);
    for (quorvane::Picture picture : quorvane::kAllPictures)
        QVERIFY(!other.picture(picture).isNull());
    driver.closeAbout(FormDriver::CloseBy::CloseCall);

    const QStringList plugins = mappedImagePlugins();
    QVERIFY2(plugins.isEmpty(), qPrintable(plugins.join(QLatin1String(", "))));
}

QTEST_MAIN(Form1PluginsTest)
#include "Form1PluginsTest.moc"
