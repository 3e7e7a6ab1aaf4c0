// The About window's own home page opener, with nothing in its place: the offscreen platform
// hands no address to the desktop, so this runs under X (see CMakeLists.txt), where Qt starts
// xdg-open. The one on the PATH is a stub that notes what it was given.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "frmAbout.h"

using quorvane::frmAbout;

class HomePageOpenerTest : public QObject {
    Q_OBJECT

private slots:
    void buttonHandsTheAddressToTheDesktop();
};

void HomePageOpenerTest::buttonHandsTheAddressToTheDesktop() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString noted = dir.filePath(QStringLiteral("opened"));
    QFile stub(dir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // Written whole, then renamed: the test reads it as soon as it is there.
    stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >'%1.part' && mv '%1.part' '%1'\n")
                   .arg(noted)
                   .toUtf8());
    stub.close();
    QVERIFY(stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });

    QPointer<frmAbout> about = new frmAbout(QIcon());
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(about->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(noted), 10000);
    QFile opened(noted);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // One argument: the address, as it is.
    QCOMPARE(QString::fromUtf8(opened.readAll()), frmAbout::homePage() + '\n');
    QVERIFY(about && about->isVisible());
    delete about;
}

QTEST_MAIN(HomePageOpenerTest)
#include "HomePageOpenerTest.moc"
