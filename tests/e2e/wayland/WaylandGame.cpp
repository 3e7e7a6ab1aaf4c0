// Runs the real game under weston and checks, through the compositor's own screenshots, that
// its board stays pixel-exact and the game keeps running while the compositor maximizes it,
// makes it fullscreen and gives it back its normal state.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include "BoardScreen.h"
#include "Checks.h"
#include "Weston.h"

using weston::Tell;
using weston::WaitForBoard;
using weston::WaitForSize;
using weston::Windows;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: %s GAME (under run-under-weston)\n", argv[0]);
        return 2;
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    game.setProcessEnvironment(env);
    game.start(app.arguments()[1], {});
    if (!game.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start the game\n");
        return 2;
    }
    const QImage title = BoardScreen::Expected(BoardScreen::Tiles(13), 1);
    const auto start = WaitForBoard(title, 20000);
    check(start.has_value(), "the title picture shows pixel for pixel at start");

    const QString form1 = QStringLiteral("Form1");
    const QSize normalSize = Windows().value(form1).geometry.size();
    check(normalSize.isValid() && normalSize.width() < 300, "Form1 is a small window");
    const QSize output(1024, 768);
    struct Step {
        const char* command;
        const char* what;
    };
    // After each state a click opens the menu and another closes it, so that the window
    // draws itself in that state; a size that does not match it would end the client.
    const Step steps[] = {
        {"maximize", "maximized by the compositor, the game runs on and its board is unchanged"},
        {"normal", "back to normal, the board is unchanged"},
        {"fullscreen", "fullscreen, the game runs on and its board is unchanged"},
        {"normal", "normal again, the board is unchanged"},
    };
    for (const Step& step : steps) {
        Tell(QStringLiteral("%1 Form1").arg(QLatin1String(step.command)));
        Tell(QStringLiteral("point 0 0"));
        const auto board = WaitForBoard(title, 5000);
        if (board) {
            const QPoint menu = *board + QPoint(20, -12);
            for (int i = 0; i < 2; ++i) {
                Tell(QStringLiteral("click %1 %2").arg(menu.x()).arg(menu.y()));
                QThread::msleep(400);
            }
        }
        // The pointer's sprite is in the screenshots: to the corner, above any board.
        Tell(QStringLiteral("point 0 0"));
        const bool running = !game.waitForFinished(1000) && game.state() == QProcess::Running;
        const QSize want = QByteArray(step.command) == "normal" ? normalSize : output;
        const QSize size = WaitForSize(form1, want);
        if (size != want)
            std::printf("     Form1 is %dx%d, not %dx%d\n", size.width(), size.height(),
                        want.width(), want.height());
        check(board && running && size == want && WaitForBoard(title, 5000) &&
                  game.state() == QProcess::Running,
              step.what);
    }

    // The About window, opened from the menu with the keyboard, maximized by the compositor.
    const QString aboutTitle = QString::fromUtf8("バージョン");
    if (const auto board = WaitForBoard(title, 5000)) {
        const QPoint menu = *board + QPoint(20, -12);
        Tell(QStringLiteral("click %1 %2").arg(menu.x()).arg(menu.y()));
        QThread::msleep(400);
        for (const char* key : {"down", "down", "return"}) {
            Tell(QStringLiteral("key %1").arg(QLatin1String(key)));
            QThread::msleep(100);
        }
    }
    Tell(QStringLiteral("point 0 0"));
    QSize aboutSize;
    QElapsedTimer opening;
    opening.start();
    while (!aboutSize.isValid() && opening.elapsed() < 5000) {
        aboutSize = Windows().value(aboutTitle).geometry.size();
        QThread::msleep(100);
    }
    check(aboutSize.isValid(), "バージョン opens the About window");
    if (aboutSize.isValid()) {
        Tell(QStringLiteral("maximize ") + aboutTitle);
        QThread::msleep(300);
        Tell(QStringLiteral("key tab"));  // moves the focus, so that it draws itself again
        check(WaitForSize(aboutTitle, output) == output && !game.waitForFinished(1000),
              "the About window follows the compositor's maximize and the game runs on");
        Tell(QStringLiteral("normal ") + aboutTitle);
        check(WaitForSize(aboutTitle, aboutSize) == aboutSize, "and it gets its size back");
        Tell(QStringLiteral("key escape"));
        QElapsedTimer clock;
        clock.start();
        while (Windows().contains(aboutTitle) && clock.elapsed() < 5000) QThread::msleep(100);
        check(!Windows().contains(aboutTitle) && WaitForBoard(title, 5000) &&
                  game.state() == QProcess::Running,
              "Escape closes it, and the board is as it was");
    }

    if (game.state() == QProcess::Running) {
        game.terminate();
        if (!game.waitForFinished(10000)) game.kill();
    } else {
        std::printf("     the game ended with status %d\n", game.exitCode());
    }
    return finish();
}
