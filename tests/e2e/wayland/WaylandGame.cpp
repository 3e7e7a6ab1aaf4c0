// Runs the real game under weston and checks, through the compositor's own screenshots, that
// its board stays pixel-exact and the game keeps running while the compositor maximizes it,
// makes it fullscreen and gives it back its normal state.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <optional>

#include "BoardScreen.h"
#include "Checks.h"

namespace {

// The whole output, as weston's screenshooter sees it.
QImage Screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) return QImage();
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (shots.isEmpty()) return QImage();
    return QImage(QDir(dir.path()).filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// Where `board` appears, pixel for pixel, in `screen`.
std::optional<QPoint> Find(const QImage& screen, const QImage& board) {
    const QRgb first = board.pixel(0, 0);
    for (int y = 0; y + board.height() <= screen.height(); ++y)
        for (int x = 0; x + board.width() <= screen.width(); ++x) {
            if (screen.pixel(x, y) != first) continue;
            if (screen.copy(x, y, board.width(), board.height()) == board) return QPoint(x, y);
        }
    return std::nullopt;
}

std::optional<QPoint> WaitForBoard(const QImage& board, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    do {
        screen = Screenshot();
        if (auto at = Find(screen, board)) return at;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    // For a person to see what was on the screen instead.
    const QString shots = qEnvironmentVariable("QUORVANE_SHOTS");
    if (!shots.isEmpty()) screen.save(QDir(shots).filePath(QStringLiteral("wayland-missing.png")));
    return std::nullopt;
}

void Tell(const QString& command) {
    QFile fifo(qEnvironmentVariable("WESTON_CONTROL_FIFO"));
    if (fifo.open(QIODevice::WriteOnly)) fifo.write((command + '\n').toUtf8());
}

// The compositor's top-level windows: title and the size of their window geometry.
QMap<QString, QSize> Windows() {
    QFile reply(qEnvironmentVariable("WESTON_CONTROL_REPLY"));
    reply.remove();
    Tell(QStringLiteral("list -"));
    QElapsedTimer clock;
    clock.start();
    while (!reply.exists() && clock.elapsed() < 5000) QThread::msleep(20);
    QThread::msleep(50);
    QMap<QString, QSize> windows;
    if (!reply.open(QIODevice::ReadOnly)) return windows;
    for (const QByteArray& line : reply.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2) continue;
        const QList<QByteArray> size = fields[1].split('x');
        windows.insert(QString::fromUtf8(fields[0]), QSize(size[0].toInt(), size[1].toInt()));
    }
    return windows;
}

// The size of a window once it has settled on `want`, or what it last had.
QSize WaitForSize(const QString& title, QSize want) {
    QElapsedTimer clock;
    clock.start();
    QSize size;
    do {
        size = Windows().value(title);
        if (size == want) break;
        QThread::msleep(100);
    } while (clock.elapsed() < 5000);
    return size;
}

}  // namespace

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
    const QSize normalSize = Windows().value(form1);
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
        aboutSize = Windows().value(aboutTitle);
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
