// Plays the real game under an X server with real input events and checks
// what the screen shows against the built-in pictures, pixel for pixel.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BoardScreen.h"
#include "Checks.h"
#include "XSession.h"

namespace {

using Faces = BoardScreen::Faces;
const auto uniform = BoardScreen::Uniform;
const auto tiles = BoardScreen::Tiles;

// The board on screen, and screenshots for people when asked for.
class Game : public BoardScreen {
public:
    Game(XSession& x, QRect window, QString shots, int scale)
        : BoardScreen(x, window, scale), x_(x), shots_(std::move(shots)) {}

    void shot(const QString& name, const QRect& area) const {
        if (!shots_.isEmpty()) x_.grab(area).save(QDir(shots_).filePath(name + ".png"));
    }

private:
    XSession& x_;
    QString shots_;
};

// Sleeps until the monotonic clock, which the game's timers run on too, is
// `phaseMs` past one of its half seconds.
void waitForPhase(int phaseMs) {
    constexpr std::uint64_t kHalfSecondNs = 500'000'000;
    const std::uint64_t now = XSession::MonotonicNs();
    std::uint64_t at = now - now % kHalfSecondNs + static_cast<std::uint64_t>(phaseMs) * 1'000'000;
    if (at <= now) at += kHalfSecondNs;
    QThread::usleep((at - now) / 1000);
}

// Clicks cells 1..9 in turn until one shows the skull; returns its number,
// with `faces` updated, or 0. `fatalAt` is started just before the fatal
// click is sent, so it never runs behind the game's own timer. With a phase,
// each click is sent that many ms past a half second of the clock.
int playUntilSkull(Game& game, Faces& faces, QElapsedTimer& fatalAt, int phaseMs = -1) {
    for (int k = 1; k <= 9; ++k) {
        Faces safe = faces, dead = faces;
        safe[k - 1] = QStringLiteral("Image2");
        dead[k - 1] = QStringLiteral("Image12");
        if (phaseMs >= 0) waitForPhase(phaseMs);
        fatalAt.start();
        game.click(k);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            if (game.shows(safe)) {
                faces = safe;
                break;
            }
            if (game.shows(dead)) {
                faces = dead;
                return k;
            }
            QThread::msleep(10);
        }
        if (faces != safe) return 0;
    }
    return 0;
}

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    do {
        if (condition()) return true;
        QThread::msleep(10);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

bool waitGone(const XSession& x, const QString& title) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (!x.findWindow(title)) return true;
        QThread::msleep(20);
    }
    return false;
}

// The About window as laid out: a white 2-pixel line at y 168 from x 8 to
// the right edge, and dark ink (text, button frames) only inside its
// labels and buttons.
bool aboutLayoutMatches(const QImage& shot, int scale) {
    const QList<QRect> controls = {{64, 24, 257, 17}, {64, 48, 257, 17},  {64, 72, 257, 17},
                                   {64, 96, 257, 17}, {64, 112, 289, 17}, {248, 136, 89, 25},
                                   {248, 176, 92, 23}};
    if (shot.size() != QSize(360, 202) * scale) return false;
    bool ok = true;
    for (int x = 8 * scale; x < shot.width(); ++x)
        for (int y = 168 * scale; y < 170 * scale; ++y)
            if (shot.pixel(x, y) != qRgb(255, 255, 255)) {
                std::printf("     line pixel (%d, %d) is not white\n", x, y);
                return false;
            }
    for (const QRect& c : controls) {
        const QRect r(c.topLeft() * scale, c.size() * scale);
        bool inked = false;
        for (int y = r.top(); y <= r.bottom() && !inked; ++y)
            for (int x = r.left(); x <= r.right() && !inked; ++x)
                inked = qGray(shot.pixel(x, y)) < 128;
        if (!inked) {
            std::printf("     nothing drawn in (%d, %d %dx%d)\n", c.x(), c.y(), c.width(),
                        c.height());
            ok = false;
        }
    }
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) >= 128) continue;
            const QPoint p(x / scale, y / scale);
            bool inside = false;
            for (const QRect& c : controls) inside = inside || c.adjusted(-1, -1, 1, 1).contains(p);
            if (!inside) {
                std::printf("     stray ink at (%d, %d)\n", x, y);
                return false;
            }
        }
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(
            stderr,
            "usage: %s GAME [--shots DIR] [--scale N] [--quick] [--own-stacking] [--no-decoder] "
            "[-- GAME-ARGS]\n",
            argv[0]);
        return 2;
    }
    QString shots;
    int scale = 1;
    bool quick = false;
    // The game keeps its own stacking order, as Wine does without a window manager: a window
    // raised behind its back is not known to be in front, so the order is not checked here
    // (the Windows in-process tests check the foreground window instead).
    bool ownStacking = false;
    // The game runs without an image decoder: the game-over picture, which only the decoder
    // makes, leaves the cells empty, and the game goes on.
    bool noDecoder = false;
    QStringList gameArgs;  // for a GAME that starts the game, such as Wine
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == "--shots" && i + 1 < args.size())
            shots = args[++i];
        else if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toInt();
        else if (args[i] == "--quick")
            quick = true;
        else if (args[i] == "--own-stacking")
            ownStacking = true;
        else if (args[i] == "--no-decoder")
            noDecoder = true;
        else if (args[i] == "--") {
            gameArgs = args.mid(i + 1);
            break;
        }
    }

    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(args[1], gameArgs);
    if (!game.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(args[1]));
        return 2;
    }
    const auto window = x.waitForWindow(QStringLiteral("Form1"), 20000);
    check(window.has_value(), "the main window appears");
    if (!window) return finish();
    Game g(x, *window, shots, scale);

    // What the window manager is told: a title and a close box, no minimize
    // or maximize button, and one size only.
    const unsigned long mainId = x.findWindowId(QStringLiteral("Form1"));
    const std::vector<long> motif = x.motifHints(mainId);
    constexpr long kFunctionsGiven = 1, kDecorationsGiven = 2;
    constexpr long kAll = 1, kMinimize = 8, kMaximize = 16, kClose = 32;  // functions
    constexpr long kTitle = 8, kMinimizeBox = 32, kMaximizeBox = 64;      // decorations
    check(motif.size() >= 3 && (motif[0] & kFunctionsGiven) && (motif[1] & kClose) &&
              !(motif[1] & (kAll | kMinimize | kMaximize)) && (motif[0] & kDecorationsGiven) &&
              (motif[2] & kTitle) && !(motif[2] & (kAll | kMinimizeBox | kMaximizeBox)),
          "the main window has a close box and no minimize or maximize button");
    const auto limits = x.sizeLimits(mainId);
    check(limits && limits->first == limits->second && limits->first == window->size(),
          "and cannot be resized");
    // No window manager here, so the stored place (4440, 4425 twips) is honoured.
    check(g.board().topLeft() == QPoint(296, 295) * scale, "the board starts at its stored place");

    check(g.waitFor(tiles(13), 5000), "the title picture shows at start");
    g.shot("title", *window);
    if (quick) {
        x.closeWindow(QStringLiteral("Form1"));
        check(game.waitForFinished(10000) && game.exitCode() == 0, "closing the window ends it");
        return finish();
    }

    g.click(5);
    check(g.keeps(tiles(13), 500), "a click before starting changes nothing");

    g.choose(0);
    Faces faces = uniform(QStringLiteral("Image1"));
    check(g.waitFor(faces, 3000), "はじめから shows nine question marks");
    g.shot("playing", *window);

    // A timer that rounds its deadline to the clock's half seconds, as a coarse
    // one does, fires up to 100 ms early on a click made shortly after one.
    QElapsedTimer fatalAt;
    const int fatal = playUntilSkull(g, faces, fatalAt, 120);
    check(fatal != 0, "cells show OK until the skull appears");
    g.shot("dead", *window);
    if (fatal) {
        g.click(fatal == 9 ? 1 : 9);
        QThread::msleep(200);
        check(fatalAt.elapsed() < 1500 && g.shows(faces),
              "a click on the locked board changes nothing");
        // Measured from before the click to after the picture is seen, so
        // load can only lengthen it: a lower bound that does not flake.
        QElapsedTimer poll;
        poll.start();
        qint64 outAfter = -1;
        const QImage out = g.expected(noDecoder ? uniform(QString()) : tiles(22));
        while (poll.elapsed() < 10000) {
            if (g.shows(out)) {
                outAfter = fatalAt.elapsed();
                break;
            }
            QThread::msleep(1);
        }
        std::printf("     game-over picture after %lld ms\n", static_cast<long long>(outAfter));
        check(outAfter >= 0, "the game-over picture comes after the fatal click");
        check(outAfter < 0 || outAfter >= 2000,
              "and never before 2000 ms have passed since the click");
        g.shot("out", *window);
    }

    g.choose(0);
    faces = uniform(QStringLiteral("Image1"));
    check(g.waitFor(faces, 3000), "はじめから after game over shows nine question marks");
    const int fatal2 = playUntilSkull(g, faces, fatalAt);
    check(fatal2 != 0, "a second game reaches the skull");
    if (fatal2) {
        g.choose(0);
        check(g.waitFor(uniform(QStringLiteral("Image1")), 1500) && fatalAt.elapsed() < 2000,
              "はじめから within 2 s restarts the board");
        while (fatalAt.elapsed() < 3000) QThread::msleep(20);
        check(g.shows(uniform(QStringLiteral("Image1"))),
              "and the game-over picture never comes (3 s after the fatal click)");
    }

    const QString aboutTitle = QStringLiteral("バージョン");
    // Without a window manager keys may go to the window under the pointer, so they are
    // pressed with it on a blank spot of the About window, left of the buttons.
    const auto aboutKey = [&](const QRect& about, const char* key) {
        x.moveTo(about.topLeft() + QPoint(24, 150) * scale);
        QThread::msleep(100);
        x.key(key);
    };
    g.choose(1);
    auto about = x.waitForWindow(aboutTitle, 5000);
    check(about.has_value(), "バージョン opens the About window");
    if (about) {
        check(about->size() == QSize(360, 202) * scale, "the About window has its size");
        // Kept out of the taskbar by its own request, and not transient for the main window or
        // its group, so a window manager does not minimize it together with the main window.
        const unsigned long aboutId = x.findWindowId(aboutTitle);
        const QStringList states = x.atomsOf(aboutId, "_NET_WM_STATE");
        std::printf("     _NET_WM_STATE: %s\n", qPrintable(states.join(u' ')));
        check(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")),
              "the About window asks to be left out of the taskbar");
        const QStringList types = x.atomsOf(aboutId, "_NET_WM_WINDOW_TYPE");
        // Transient for the main window, or for the root (its whole group), it would go with
        // the main window. A private owner that is never shown, as the Windows game has, is
        // harmless, and a window manager may then take it for a dialog of that owner.
        const unsigned long owner = x.transientFor(aboutId);
        const QString type = types.isEmpty() ? QString() : types.first();
        check(owner != mainId && owner != x.rootWindow() && !x.isViewable(owner) &&
                  (type.isEmpty() || type == QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL") ||
                   (owner != 0 && type == QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"))),
              "it is a normal window, transient for neither the main window nor its group");
        check(!x.atomsOf(x.findWindowId(QStringLiteral("Form1")), "_NET_WM_STATE")
                   .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")),
              "and the main window stays in the taskbar");
        QThread::msleep(300);
        check(aboutLayoutMatches(x.grab(*about), scale), "the About window shows its layout");
        g.shot("about", *about);
        g.choose(1);
        QThread::msleep(500);
        check(x.countWindows(aboutTitle) == 1, "バージョン again shows no second window");
        aboutKey(*about, "Return");
        check(waitGone(x, aboutTitle), "Enter presses OK, which has the focus at first");
        check(g.shows(uniform(QStringLiteral("Image1"))), "and the board is as it was");
    }

    g.choose(1);
    about = x.waitForWindow(aboutTitle, 5000);
    check(about.has_value(), "it opens again");
    if (about) {
        aboutKey(*about, "Tab");
        aboutKey(*about, "Escape");
        check(waitGone(x, aboutTitle), "Escape closes it with the focus on the other button");
    }

    g.choose(1);
    about = x.waitForWindow(aboutTitle, 5000);
    check(about.has_value(), "and once more");
    const unsigned long aboutId = x.findWindowId(aboutTitle);
    const unsigned long formId = x.findWindowId(QStringLiteral("Form1"));
    if (aboutId && formId && !ownStacking) {
        // The player goes back to the board, which comes over the About window.
        x.bringToFront(formId);
        check(x.stackedAbove(formId, aboutId) && x.focusWindow() == formId,
              "with the board in front and the keyboard on it");
        g.choose(1);
        check(waitUntil([&] { return x.stackedAbove(aboutId, formId); }, 5000),
              "バージョン again brings the open About window over the board");
        check(waitUntil([&] { return x.focusWindow() == aboutId; }, 5000),
              "and gives it the keyboard");
        check(x.findWindowId(aboutTitle) == aboutId, "still the same window, and only it");
    }
    check(x.closeWindow(QStringLiteral("Form1")) && waitGone(x, QStringLiteral("Form1")),
          "the main window closes while the About window is open");
    check(!game.waitForFinished(1000) && x.findWindow(aboutTitle).has_value(),
          "the program runs on with the About window on screen");
    if (about) aboutKey(*about, "Escape");
    check(game.waitForFinished(10000) && game.exitStatus() == QProcess::NormalExit &&
              game.exitCode() == 0,
          "closing the last window ends the program");
    if (game.state() != QProcess::NotRunning) game.kill();
    return finish();
}
