// Runs the real game under weston with a seat (run-under-weston --x11) and checks, in the
// compositor's own screenshots, the title bars the game draws itself: the active window's bar
// looks different from an inactive one's, and the close box shows in both. The focus moves
// as a user moves it: the About window takes it when it opens, a click on the main window
// gives it back. Weston offers no decorations of its own, so the game asks for none; a
// right-click on its bar asks weston for the window menu (in the game's protocol log).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "BoardScreen.h"
#include "Checks.h"
#include "Weston.h"

namespace {

using weston::Tell;

int Luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// A window's title bar, cut from a screenshot.
struct Bar {
    QImage image;
    QRgb background = 0;  // in the right margin, beside the close box
    int height = 0;

    // The close box is at the right end; its cross must stand out from the bar.
    int closeBoxContrast() const {
        int most = 0;
        for (int y = 0; y < height; ++y)
            for (int x = image.width() - height; x < image.width(); ++x)
                most =
                    std::max(most, std::abs(Luminance(image.pixel(x, y)) - Luminance(background)));
        return most;
    }
};

Bar Cut(const QImage& screen, const QRect& window) {
    Bar bar;
    const int x = window.width() - 3;
    const QImage top = screen.copy(window.x(), window.y(), window.width(), 64);
    bar.background = top.pixel(x, 2);
    // The bar ends where its colour first changes below the margin: its bottom line or the
    // window's content.
    bar.height = 2;
    while (bar.height < top.height() && top.pixel(x, bar.height) == bar.background) ++bar.height;
    bar.image = top.copy(0, 0, window.width(), bar.height);
    return bar;
}

// Waits until the compositor has the focus where the test wants it, then lets both windows
// draw themselves in their new state.
bool WaitForActive(const QString& active, const QString& inactive) {
    QElapsedTimer clock;
    clock.start();
    do {
        const auto windows = weston::Windows();
        if (windows.contains(active) && windows.contains(inactive) &&
            windows.value(active).active && !windows.value(inactive).active) {
            Tell(QStringLiteral("point 0 0"));  // the pointer's sprite off both windows
            QThread::msleep(500);
            return true;
        }
        QThread::msleep(100);
    } while (clock.elapsed() < 10000);
    return false;
}

// The game's protocol log, once it has the line it is waited for, or after 5 s.
QByteArray WaitForLog(const QString& path, const QByteArray& line) {
    QElapsedTimer clock;
    clock.start();
    QByteArray log;
    do {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) log = file.readAll();
        if (log.contains(line)) break;
        QThread::msleep(100);
    } while (clock.elapsed() < 5000);
    return log;
}

void Save(const QImage& image, const QString& name) {
    const QString shots = qEnvironmentVariable("QUORVANE_SHOTS");
    if (!shots.isEmpty()) image.save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: %s GAME (under run-under-weston --x11)\n", argv[0]);
        return 2;
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    const QString protocolLog = QDir::temp().filePath(
        QStringLiteral("quorvane-title-bars-%1.log").arg(QCoreApplication::applicationPid()));
    game.setStandardErrorFile(protocolLog);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    game.setProcessEnvironment(env);
    game.start(app.arguments()[1], {});
    if (!game.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start the game\n");
        return 2;
    }
    const QString form1 = QStringLiteral("Form1");
    const QString about = QString::fromUtf8("バージョン");
    const QImage title = BoardScreen::Expected(BoardScreen::Tiles(13), 1);
    const auto board = weston::WaitForBoard(title, 20000);
    check(board.has_value(), "the game shows its title picture");
    if (!board) return finish();

    // バージョン from the menu, with the pointer and the keyboard: About opens and takes the focus.
    Tell(QStringLiteral("click %1 %2").arg(board->x() + 20).arg(board->y() - 12));
    QThread::msleep(400);
    for (const char* key : {"down", "down", "return"}) {
        Tell(QStringLiteral("key %1").arg(QLatin1String(key)));
        QThread::msleep(100);
    }
    const bool aboutActive = WaitForActive(about, form1);
    check(aboutActive, "the About window opens and becomes the active window");
    const QImage first = weston::Screenshot();
    Save(first, QStringLiteral("title-bars-about-active"));

    // A click on the board gives the focus back to the main window.
    Tell(QStringLiteral("click %1 %2").arg(board->x() + 72).arg(board->y() + 72));
    const bool form1Active = WaitForActive(form1, about);
    check(form1Active, "a click on the main window makes it the active window");
    const QImage second = weston::Screenshot();
    Save(second, QStringLiteral("title-bars-form1-active"));
    if (!aboutActive || !form1Active) return finish();

    const auto windows = weston::Windows();
    for (const QString& name : {form1, about}) {
        const QRect window = windows.value(name).geometry;
        const Bar active = Cut(name == about ? first : second, window);
        const Bar inactive = Cut(name == about ? second : first, window);
        Save(active.image, QStringLiteral("title-bar-%1-active").arg(name == about ? 2 : 1));
        Save(inactive.image, QStringLiteral("title-bar-%1-inactive").arg(name == about ? 2 : 1));
        const int tone = std::abs(Luminance(active.background) - Luminance(inactive.background));
        std::printf(
            "     %s: bar %d px high, background %06x active, %06x inactive; close box "
            "contrast %d active, %d inactive\n",
            qPrintable(name), active.height, active.background & 0xffffff,
            inactive.background & 0xffffff, active.closeBoxContrast(), inactive.closeBoxContrast());
        check(active.height >= 16 && active.image != inactive.image && tone >= 12,
              qPrintable(name + QStringLiteral(": the active title bar has another tone than the "
                                               "inactive one")));
        check(active.closeBoxContrast() >= 64 && inactive.closeBoxContrast() >= 64,
              qPrintable(name + QStringLiteral(": the close box stands out, active and inactive")));
    }

    // A right-click on the main window's bar, beside its title.
    const QRect main = windows.value(form1).geometry;
    Tell(QStringLiteral("rightclick %1 %2").arg(main.x() + main.width() / 2).arg(main.y() + 8));
    const QByteArray log = WaitForLog(protocolLog, QByteArrayLiteral(".show_window_menu("));
    check(log.contains(".show_window_menu("),
          "a right-click on the title bar asks the compositor for the window menu");
    check(!log.contains("get_toplevel_decoration"),
          "the game asks weston, which offers none, for no decoration");

    if (game.state() == QProcess::Running) {
        game.terminate();
        if (!game.waitForFinished(10000)) game.kill();
    }
    QFile::remove(protocolLog);
    return finish();
}
