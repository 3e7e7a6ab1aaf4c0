// Starts the game and the floor in turn on the current X display and measures
// time to a viewable window, resident memory and CPU while idle.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "BoardScreen.h"
#include "PhaseLog.h"
#include "ProcStats.h"
#include "XSession.h"

// POSIX leaves the declaration of this to the program. spawn() copies its pointers into the list
// it hands to the child.
extern char** environ;

namespace {

// Times are unsigned nanoseconds and become milliseconds only for reporting. 5 * kSec is
// 5000000000, which needs the 64-bit type.
constexpr std::uint64_t kMs = 1000000;
constexpr std::uint64_t kSec = 1000 * kMs;
// Length of each idle window. The row titles in the results spell out the same 5 s, so the two
// must change together.
constexpr std::uint64_t kIdleNs = 5 * kSec;
// Counted from the moment the window was seen. It is both the limit for the first picture to show
// and the age at which the settled memory is read.
constexpr std::uint64_t kSettleNs = 3 * kSec;
constexpr std::uint64_t kTickNs = 2000 * kMs;  // the game's Timer1
constexpr QRgb kFloorCell = 0xff8080c0;        // as Floor.cpp fills its pictures

// Sleeps to an absolute time, so a signal that interrupts the call adds no error: the loop goes
// back to sleep towards the same moment. A time already past returns at once. 2500000000 ns splits
// into 2 s and 500000000 ns.
void sleepUntil(std::uint64_t ns) {
    timespec ts{static_cast<time_t>(ns / kSec), static_cast<long>(ns % kSec)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
}
void sleepMs(int ms) { sleepUntil(XSession::MonotonicNs() + static_cast<std::uint64_t>(ms) * kMs); }
double toMs(std::uint64_t ns) { return static_cast<double>(ns) / 1e6; }

// extraEnv ("NAME=value" each) is added to the driver's own environment.
pid_t spawn(const QString& path, std::uint64_t* startedNs,
            const std::vector<std::string>& extraEnv = {}) {
    // argv and env hold bare pointers into this array, environ and extraEnv, so all of them must
    // stay alive until posix_spawn has returned.
    const QByteArray file = path.toLocal8Bit();
    char* argv[] = {const_cast<char*>(file.constData()), nullptr};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    // The child finds the end of the list by this null pointer; argv ends the same way.
    env.push_back(nullptr);
    pid_t pid = 0;
    *startedNs = XSession::MonotonicNs();
    // The clock is read just before this call, so the measured time covers creating the process
    // and its exec. posix_spawn returns an error number on failure, hence the test against 0.
    if (posix_spawn(&pid, file.constData(), nullptr, nullptr, argv, env.data()) != 0) return -1;
    return pid;
}

// Closes the window like a user would; kills the program if it does not end.
int closeAndReap(XSession& x, unsigned long window, pid_t pid) {
    // A window of 0 means there is none to close; the program then just gets the 5 s to end by
    // itself.
    if (window) x.close(window);
    int status = 0;
    const std::uint64_t deadline = XSession::MonotonicNs() + 5 * kSec;
    while (XSession::MonotonicNs() < deadline) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A normal exit gives its code, 0 to 255. Death by a signal gives 128 plus its number, as
        // shells report it, so signal 11 gives 139. Neither can be mistaken for the negative
        // results below.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -1;  // already reaped
        sleepMs(10);
    }
    // SIGKILL cannot be caught or ignored, so the blocking waitpid that follows can reap the child
    // and leave no zombie. -2 tells the caller that the program had to be killed.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

// Differences between two readings of one process, not totals since its start.
struct Idle {
    std::uint64_t ns = 0;
    std::uint64_t ticks = 0;
    std::uint64_t switches = 0;
};

// Reads the counters at both ends of the window and sleeps in between, so the driver itself stays
// off the CPU. The end is fixed at from + length, so a `from` that lies in the past makes the
// window shorter; callers pass the current time or a later one.
Idle idleFor(pid_t pid, std::uint64_t from, std::uint64_t length) {
    sleepUntil(from);
    const procstats::Cpu a = procstats::cpu(pid);
    sleepUntil(from + length);
    const procstats::Cpu b = procstats::cpu(pid);
    // The counters are unsigned, so a second reading below the first would wrap to a huge number.
    // Taking the smaller of the two gives 0 instead: with 7 and then 5, 5 - min(7, 5) is 0.
    return {b.onCpuNs - std::min(a.onCpuNs, b.onCpuNs), b.ticks - std::min(a.ticks, b.ticks),
            b.switches - std::min(a.switches, b.switches)};
}

using Faces = BoardScreen::Faces;
const auto uniform = BoardScreen::Uniform;
const auto tiles = BoardScreen::Tiles;

// The board on screen; the floor's nine cells are one colour and cover it.
class Screen : public BoardScreen {
public:
    Screen(XSession& x, QRect window) : BoardScreen(x, window) {}

    // One flat colour is enough because the floor's cells start at 0, 48 and 96 and are 50 pixels
    // wide: they overlap by 2, so no background shows between them. The size comes from board(),
    // so the picture matches the area it is compared with.
    QImage floorBoard() const {
        QImage canvas(board().size(), QImage::Format_RGB32);
        canvas.fill(kFloorCell);
        return canvas;
    }
};

// A started program with its window on screen.
struct Started {
    pid_t pid = -1;
    std::uint64_t startedNs = 0;
    XSession::Mapped mapped;
};

// Starts the program and waits for its window; on failure says why in `note`, with no
// process left behind.
std::optional<Started> startUntilMapped(XSession& x, const QString& path, const QString& title,
                                        QString& note,
                                        const std::vector<std::string>& extraEnv = {}) {
    // Has to come before the spawn, or a window that maps very quickly could be missed.
    x.watchTopLevels();
    Started s;
    s.pid = spawn(path, &s.startedNs, extraEnv);
    if (s.pid < 0) {
        note = "cannot start";
        return std::nullopt;
    }
    // The limit of 20 s counts from the start of the program, not from this call.
    const auto mapped = x.waitForMapped(title, s.pid, s.startedNs + 20 * kSec);
    if (!mapped) {
        note = "no window";
        // With no window to close, closeAndReap() waits up to 5 s and then kills, so a failed
        // start can take about 25 s in all.
        closeAndReap(x, 0, s.pid);
        return std::nullopt;
    }
    s.mapped = *mapped;
    return s;
}

// A failed run keeps the figures it had collected, for printRun(), but over() leaves it out of the
// results because `ok` is false.
struct Run {
    bool ok = false;
    QString note;
    double toWindowMs = 0;
    double toFrameMs = 0;  // until the board first shows as it should
    double mainCpuMs = 0;  // the main thread's time on a CPU until the window
    procstats::Memory atWindow, after3s;
    int threads = 0;
    std::string threadNames;
    Idle title, playing, over;
    // Stays 0 for the floor and for a game that never reached the skull; printRun() then leaves
    // out the game-over part.
    int overTicks = 0;
    double gameOverAfterMs = 0;  // from the fatal click to the game-over picture
    // As closeAndReap() returns it, so 0 is the only value that means a normal end.
    int exitCode = 0;
};

// Game: title, はじめから, then cells until the skull, then the game-over picture.
// Floor: the same minus the board, which it does not have.
Run measure(XSession& x, const QString& path, const QString& title, bool isGame) {
    Run run;
    const std::optional<Started> start = startUntilMapped(x, path, title, run.note);
    if (!start) return run;
    const pid_t pid = start->pid;
    const std::uint64_t started = start->startedNs;
    const XSession::Mapped& mapped = start->mapped;
    // Memory and CPU are read as soon as the window is seen, before the slower work on the screen,
    // because the program is still running and its figures can still grow.
    run.atWindow = procstats::memory(pid);
    run.mainCpuMs = toMs(procstats::mainThreadOnCpuNs(pid));
    run.toWindowMs = toMs(mapped.seenAtNs - started);
    Screen screen(x, mapped.geometry);
    run.ok = true;
    // Records the failure without leaving the function, so the idle readings still happen and the
    // process is still closed at the end. Calls further down test run.ok first, so that the
    // earliest reason is the one kept.
    auto fail = [&](const char* why) {
        run.ok = false;
        run.note = why;
    };
    const QImage first = isGame ? screen.expected(tiles(13)) : screen.floorBoard();
    // Looks about once a millisecond, so the frame time can be late by that sleep plus one
    // comparison. The game and the floor go through the same loop.
    while (!screen.shows(first) && XSession::MonotonicNs() < mapped.seenAtNs + kSettleNs)
        sleepMs(1);
    // The clock tells the two ways out of the loop apart: before the deadline, it can only have
    // ended because the picture matched.
    if (XSession::MonotonicNs() < mapped.seenAtNs + kSettleNs)
        run.toFrameMs = toMs(XSession::MonotonicNs() - started);
    else
        fail(isGame ? "title picture not shown" : "floor cells not shown");

    // Both programs are read at the same age, however early their first picture came.
    sleepUntil(mapped.seenAtNs + kSettleNs);
    run.after3s = procstats::memory(pid);
    run.threads = procstats::cpu(pid).threads;
    run.threadNames = procstats::threadNames(pid);
    run.title = idleFor(pid, XSession::MonotonicNs(), kIdleNs);

    // The floor gets the same menu choice as the game, although nothing is connected to its
    // entries, so both have handled the same input before the next idle window.
    screen.choose(0);
    // run.ok is tested last, so the wait for the board takes place even after an earlier failure.
    if (isGame && !screen.waitFor(uniform(QStringLiteral("Image1")), 3000) && run.ok)
        fail("はじめから did not show the hidden board");
    // The extra second keeps the redraw after the menu choice out of the idle window.
    run.playing = idleFor(pid, XSession::MonotonicNs() + kSec, kIdleNs);

    // Skipped after a failure, because the pictures expected below are built up from a known,
    // fully hidden board.
    if (isGame && run.ok) {
        std::uint64_t fatalAt = 0;
        // Holds what the board shows now and grows with each harmless click: after cells 1 and 2,
        // the first two entries are Image2 and the other seven still Image1.
        Faces faces = uniform(QStringLiteral("Image1"));
        for (int k = 1; k <= 9 && !fatalAt; ++k) {
            Faces safe = faces, dead = faces;
            // The two possible outcomes of this click, each differing from the current board in
            // the clicked cell alone. Cells count from 1 and the array from 0, hence k - 1.
            safe[k - 1] = QStringLiteral("Image2");
            dead[k - 1] = QStringLiteral("Image12");
            screen.click(k);
            // Taken once the click has been sent. For the skull this becomes fatalAt, the origin
            // for the game-over time and for counting ticks.
            const std::uint64_t clicked = XSession::MonotonicNs();
            bool revealed = false;
            while (!revealed && XSession::MonotonicNs() < clicked + 2 * kSec) {
                if (screen.shows(safe)) {
                    faces = safe;
                    revealed = true;
                } else if (screen.shows(dead)) {
                    fatalAt = clicked;
                    revealed = true;
                } else {
                    sleepMs(2);
                }
            }
            // Neither outcome showed within 2 s. fatalAt is still 0, so the run ends up as "no
            // skull".
            if (!revealed) break;
            sleepMs(150);
        }
        if (!fatalAt) {
            fail("no skull");
        } else {
            // Yields the time at which the game-over picture was seen, or 0 if it did not show
            // within 4 s of the fatal click. The monotonic time of a seen picture is not 0, so the
            // two cannot be confused.
            const std::uint64_t outSeen = [&] {
                while (XSession::MonotonicNs() < fatalAt + 4 * kSec)
                    if (screen.shows(tiles(22)))
                        return XSession::MonotonicNs();
                    else
                        sleepMs(5);
                return std::uint64_t{0};
            }();
            if (!outSeen) fail("no game-over picture");
            run.gameOverAfterMs = outSeen ? toMs(outSeen - fatalAt) : 0;
            // Starts half a second after the tick at 2 s, so that neither end of the window falls
            // on a tick. From 2.5 s to 7.5 s, the division below gives 3 - 1 = 2 ticks, those at 4
            // s and 6 s. If the picture came later than 2.5 s, the window starts at the current
            // time instead.
            const std::uint64_t from = std::max(XSession::MonotonicNs(), fatalAt + 2500 * kMs);
            run.over = idleFor(pid, from, kIdleNs);
            // Ticks fall at the fatal click plus whole multiples of 2 s.
            run.overTicks =
                static_cast<int>((from + kIdleNs - fatalAt) / kTickNs - (from - fatalAt) / kTickNs);
        }
    }
    // Each run that got a window passes here, failed or not, so no program is left to disturb the
    // next measurement.
    run.exitCode = closeAndReap(x, mapped.window, pid);
    // Also catches a program that was killed or died by a signal, since those results are not 0
    // either.
    if (run.exitCode != 0 && run.ok) fail("did not end cleanly");
    return run;
}

// A start with the phase shim preloaded: to the window, then closed at once.
struct PhaseRun {
    bool ok = false;
    QString note;
    double toWindowMs = 0;
    PhaseLog log;
};

PhaseRun measurePhases(XSession& x, const QString& path, const QString& title, const QString& shim,
                       const QString& logPath) {
    PhaseRun run;
    // The runs share one path. Without this, a program that writes no log would be credited with
    // the log of the run before.
    QFile::remove(logPath);
    // The two variables reach the child alone; the driver's own environment stays as it is.
    const std::optional<Started> start = startUntilMapped(
        x, path, title, run.note,
        {"LD_PRELOAD=" + shim.toStdString(), "BENCH_PHASE_LOG=" + logPath.toStdString()});
    if (!start) return run;
    const pid_t pid = start->pid;
    const std::uint64_t started = start->startedNs;
    const XSession::Mapped& mapped = start->mapped;
    run.toWindowMs = toMs(mapped.seenAtNs - started);
    sleepMs(300);  // let it finish drawing before it is asked to close
    // The shim writes its log from an exit handler, so the program has to end by a normal exit
    // before the log is read.
    if (closeAndReap(x, mapped.window, pid) != 0) {
        run.note = "did not end cleanly";
        return run;
    }
    // Gets the same two times that toWindowMs is computed from, so the main thread's phases add up
    // to that figure.
    const auto log = PhaseLog::read(logPath.toStdString(), started, mapped.seenAtNs);
    // The last logged phase is taken to last until the map, so a log that lost its tail could
    // charge that phase with time that belongs to others.
    if (!log || log->truncated()) {
        run.note = log ? "phase log truncated" : "no phase log";
        return run;
    }
    run.log = *log;
    run.ok = true;
    return run;
}

struct Spread {
    double median = 0, min = 0, max = 0;
    bool empty = true;
};

// Takes its own copy, because sorting would otherwise reorder the caller's values. With no values,
// `empty` stays set and the indexing below is not reached.
Spread spread(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 10 gives (2 + 4) / 2 = 3.
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.min = v.front();
    s.max = v.back();
    s.empty = false;
    return s;
}

// type_identity_t keeps `f` out of template deduction: R comes from `runs` alone, and a lambda can
// then convert to the std::function.
template <typename R>
Spread over(const std::vector<R>& runs,
            const std::type_identity_t<std::function<double(const R&)>>& f) {
    std::vector<double> v;
    // Failed runs are skipped, so a spread may rest on fewer values than there were runs.
    for (const R& r : runs)
        if (r.ok) v.push_back(f(r));
    return spread(v);
}

// Gives the median with the range behind it, such as "12.3 (11.9–14.0)". An empty spread prints as
// a dash, since its zeros would look like measurements.
QString fmt(const Spread& s, int decimals) {
    if (s.empty) return QStringLiteral("–");
    return QStringLiteral("%1 (%2–%3)")
        .arg(s.median, 0, 'f', decimals)
        .arg(s.min, 0, 'f', decimals)
        .arg(s.max, 0, 'f', decimals);
}

// Finds the first line that begins with `key` and returns what follows its colon: "MemTotal:
// 16384 kB" gives "16384 kB". A line without a colon comes back whole, and "?" means that nothing
// matched.
std::string firstLine(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) {
            const auto colon = line.find(':');
            std::string v = colon == std::string::npos ? line : line.substr(colon + 1);
            // If only blanks follow the colon, the search gives npos and the erase empties the
            // string.
            v.erase(0, v.find_first_not_of(" \t"));
            return v;
        }
    return "?";
}

// Phase names in the order they come, merged over the runs of both programs.
std::vector<std::string> phaseOrder(const std::vector<const std::vector<PhaseLog::Phase>*>& runs) {
    std::vector<std::string> names;
    for (const auto* phases : runs) {
        // The position just after the phase last met in this run, where a name not seen before
        // belongs. With A, C known and a run of A, B, C, it is 1 after A, so B goes in there and
        // the result is A, B, C.
        std::size_t next = 0;
        for (const PhaseLog::Phase& p : *phases) {
            const auto at = std::find(names.begin(), names.end(), p.name);
            if (at != names.end()) {
                next = static_cast<std::size_t>(at - names.begin()) + 1;
            } else {
                // The insert may move the vector's storage, which is why the place is kept as an
                // index and not as an iterator.
                names.insert(names.begin() + static_cast<std::ptrdiff_t>(next), p.name);
                ++next;
            }
        }
    }
    return names;
}

// A phase the run never entered counts as 0 ms, so that run still takes part in the median instead
// of dropping out of it.
double phaseMs(const std::vector<PhaseLog::Phase>& phases, const std::string& name) {
    for (const PhaseLog::Phase& p : phases)
        if (p.name == name) return p.ms;
    return 0;
}

// Median ms per phase for the game and the floor, as a markdown table.
QString phaseTable(const std::vector<PhaseRun>& gameRuns, const std::vector<PhaseRun>& floorRuns,
                   bool mainThread) {
    // The reference in the return type matters: pointers to the result are stored below, and a
    // copy would be gone by the time they are used.
    auto phasesOf = [&](const PhaseRun& r) -> const std::vector<PhaseLog::Phase>& {
        return mainThread ? r.log.mainThread() : r.log.otherThreads();
    };
    std::vector<const std::vector<PhaseLog::Phase>*> all;
    // The game's runs come first, so their order leads and phases met only in the floor are fitted
    // in between.
    for (const auto* runs : {&gameRuns, &floorRuns})
        for (const PhaseRun& r : *runs)
            if (r.ok) all.push_back(&phasesOf(r));
    QString md;
    QTextStream out(&md);
    out << (mainThread ? "| main thread (ms) | game | floor | game − floor |\n"
                       : "| other threads, overlapped (ms) | game | floor | game − floor |\n")
        << "| --- | --- | --- | --- |\n";
    for (const std::string& name : phaseOrder(all)) {
        auto of = [&](const PhaseRun& r) { return phaseMs(phasesOf(r), name); };
        const Spread g = over(gameRuns, of), f = over(floorRuns, of);
        out << "| " << QString::fromStdString(name) << " | " << fmt(g, 1) << " | " << fmt(f, 1)
            << " | " << QString::number(g.median - f.median, 'f', 1) << " |\n";
    }
    // Only the main thread's phases divide up the whole time to the window. Calls on other threads
    // overlap with it and with each other, so a total under them would mean nothing.
    if (mainThread) {
        auto total = [](const PhaseRun& r) { return r.toWindowMs; };
        const Spread g = over(gameRuns, total), f = over(floorRuns, total);
        out << "| **time to window in these runs** | " << fmt(g, 1) << " | " << fmt(f, 1) << " | "
            << QString::number(g.median - f.median, 'f', 1) << " |\n";
    }
    out.flush();
    return md;
}

// Gives -1 if the file cannot be examined.
long long fileSize(const QString& path) {
    struct stat st {};
    return stat(path.toLocal8Bit().constData(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// strip writes to a copy in a temporary directory, so the program being measured stays unchanged.
// The size is read before the directory is removed on return.
long long strippedSize(const QString& path) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("stripped"));
    QProcess strip;
    strip.start(QStringLiteral("strip"),
                {QStringLiteral("--strip-all"), QStringLiteral("-o"), out, path});
    // waitForFinished() is also false if strip could not be started, so a machine without it gives
    // -1 here.
    if (!strip.waitForFinished(30000) || strip.exitCode() != 0) return -1;
    return fileSize(out);
}

// Tells unset from set but empty: only an unset variable gives a null array and so the fallback.
QString envOr(const char* name, const char* fallback) {
    const QByteArray v = qgetenv(name);
    return v.isNull() ? QString::fromLatin1(fallback) : QString::fromLocal8Bit(v);
}

void printRun(const char* who, int n, const Run& r) {
    std::printf(
        "%-5s run %2d: %s window %6.1f ms  frame %6.1f ms  RSS %6ld/%6ld kB  HWM %6ld/%6ld kB  "
        "threads %d  "
        "idle title %.3f ms (%llu sw)  playing %.3f ms (%llu sw)",
        who, n, r.ok ? "ok  " : "FAIL", r.toWindowMs, r.toFrameMs, r.atWindow.rssKb,
        r.after3s.rssKb, r.atWindow.hwmKb, r.after3s.hwmKb, r.threads, toMs(r.title.ns),
        static_cast<unsigned long long>(r.title.switches), toMs(r.playing.ns),
        static_cast<unsigned long long>(r.playing.switches));
    if (r.overTicks)
        std::printf("  game over %.3f ms / %d ticks (%llu sw, out after %.0f ms)", toMs(r.over.ns),
                    r.overTicks, static_cast<unsigned long long>(r.over.switches),
                    r.gameOverAfterMs);
    // Thread names are listed for the warm-up pair only.
    if (n == 0) std::printf("  threads: %s", r.threadNames.c_str());
    if (!r.note.isEmpty()) std::printf("  [%s]", qPrintable(r.note));
    std::printf("\n");
    // stdout is fully buffered when it is not a terminal; flushing lets each run show up as soon
    // as it is done.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s GAME FLOOR RESULTS.md [RUNS [PHASE_SHIM.so]]\n", argv[0]);
        return 2;
    }
    const QString game = args[1], floor = args[2], resultsPath = args[3];
    // Never fewer than 10 counted runs: 3 becomes 10, and so does text that is not a number, which
    // toInt() turns into 0. Without the argument it is 11.
    const int runs = args.size() > 4 ? std::max(10, args[4].toInt()) : 11;
    const QString shim = args.size() > 5 ? args[5] : QString();

    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_driver: cannot open the X display\n");
        return 2;
    }

    // One pair to warm caches (page cache, fontconfig), then pairs that count.
    std::vector<Run> gameRuns, floorRuns;
    // The variable counts only when a shim is given, since without one there would be no phase
    // runs to make.
    const bool phasesOnly = !shim.isEmpty() && qEnvironmentVariableIntValue("BENCH_PHASES_ONLY");
    // Pair 0 is the warm-up, so 11 runs start each program 12 times. With phasesOnly only that
    // pair runs, and both vectors stay empty.
    for (int n = 0; n <= (phasesOnly ? 0 : runs); ++n) {
        const Run g = measure(x, game, QStringLiteral("Form1"), true);
        printRun("game", n, g);
        const Run f = measure(x, floor, QStringLiteral("Floor"), false);
        printRun("floor", n, f);
        // A failed warm-up is printed but does not count towards `failed`.
        if (n == 0) continue;
        gameRuns.push_back(g);
        floorRuns.push_back(f);
    }

    // The same number of pairs again with the phase shim preloaded; apart from
    // the runs above, so that it costs those nothing.
    std::vector<PhaseRun> gamePhases, floorPhases;
    if (!shim.isEmpty()) {
        // The directory goes away with this block; by then each PhaseRun holds its own parsed log.
        QTemporaryDir logs;
        const QString logPath = logs.filePath(QStringLiteral("phases.log"));
        auto report = [](const char* who, int n, const PhaseRun& r) {
            std::printf("%-5s phases %2d: %s window %6.1f ms", who, n, r.ok ? "ok  " : "FAIL",
                        r.toWindowMs);
            for (const PhaseLog::Phase& p : r.log.mainThread())
                std::printf("  %s %.1f", p.name.c_str(), p.ms);
            if (!r.note.isEmpty()) std::printf("  [%s]", qPrintable(r.note));
            std::printf("\n");
            std::fflush(stdout);
        };
        for (int n = 1; n <= runs; ++n) {
            gamePhases.push_back(measurePhases(x, game, QStringLiteral("Form1"), shim, logPath));
            report("game", n, gamePhases.back());
            floorPhases.push_back(measurePhases(x, floor, QStringLiteral("Floor"), shim, logPath));
            report("floor", n, floorPhases.back());
        }
    }

    int failed = 0;
    for (const Run& r : gameRuns) failed += !r.ok;
    for (const Run& r : floorRuns) failed += !r.ok;
    for (const PhaseRun& r : gamePhases) failed += !r.ok;
    for (const PhaseRun& r : floorPhases) failed += !r.ok;

    // A row with an empty target and an empty `met` is for information and is not judged.
    struct Row {
        QString what, game, floor, ratio, target, met;
    };
    std::vector<Row> rows;
    // The game must start clearly ahead of the bare Qt program, in no more memory.
    constexpr double kTimeLimit = 0.85, kMemoryLimit = 1.00;
    auto ratioRow = [&](const QString& what, const std::function<double(const Run&)>& f,
                        int decimals, double limit) {
        const Spread g = over(gameRuns, f), fl = over(floorRuns, f);
        const double ratio = g.median / fl.median;
        // The tests for empty spreads matter: without a good game run its median is 0, the ratio
        // would be 0, and the target would seem to be met.
        const bool met = !g.empty && !fl.empty && ratio <= limit;
        rows.push_back({what, fmt(g, decimals), fmt(fl, decimals), QString::number(ratio, 'f', 3),
                        QStringLiteral("≤ %1 × floor").arg(limit, 0, 'f', 2),
                        met ? "yes" : "**no**"});
    };
    auto mib = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    ratioRow(
        "time to viewable window (ms)", [](const Run& r) { return r.toWindowMs; }, 1, kTimeLimit);
    rows.push_back(
        {QStringLiteral("  time to first full frame (ms)"),
         fmt(over(gameRuns, [](const Run& r) { return r.toFrameMs; }), 1),
         fmt(over(floorRuns, [](const Run& r) { return r.toFrameMs; }), 1),
         QString::number(over(gameRuns, [](const Run& r) { return r.toFrameMs; }).median /
                             over(floorRuns, [](const Run& r) { return r.toFrameMs; }).median,
                         'f', 3),
         QString(), QString()});
    rows.push_back(
        {QStringLiteral("  main-thread CPU to window (ms)"),
         fmt(over(gameRuns, [](const Run& r) { return r.mainCpuMs; }), 1),
         fmt(over(floorRuns, [](const Run& r) { return r.mainCpuMs; }), 1),
         QString::number(over(gameRuns, [](const Run& r) { return r.mainCpuMs; }).median /
                             over(floorRuns, [](const Run& r) { return r.mainCpuMs; }).median,
                         'f', 3),
         QString(), QString()});
    ratioRow(
        "VmRSS at window (MiB)", [&](const Run& r) { return mib(r.atWindow.rssKb); }, 2,
        kMemoryLimit);
    ratioRow(
        "VmHWM at window (MiB)", [&](const Run& r) { return mib(r.atWindow.hwmKb); }, 2,
        kMemoryLimit);
    ratioRow(
        "VmRSS after 3 s (MiB)", [&](const Run& r) { return mib(r.after3s.rssKb); }, 2,
        kMemoryLimit);
    ratioRow(
        "VmHWM after 3 s (MiB)", [&](const Run& r) { return mib(r.after3s.hwmKb); }, 2,
        kMemoryLimit);

    // Idle: every counted run must round to 0 ms of CPU.
    auto idleRow = [&](const QString& what, const std::function<const Idle&(const Run&)>& f) {
        const Spread g = over(gameRuns, [&](const Run& r) { return toMs(f(r).ns); });
        const Spread fl = over(floorRuns, [&](const Run& r) { return toMs(f(r).ns); });
        const Spread gs = over(gameRuns, [&](const Run& r) { return double(f(r).switches); });
        const Spread fs = over(floorRuns, [&](const Run& r) { return double(f(r).switches); });
        // Judged by the slowest run, not the median: a single run with 0.6 ms gives "no" even if
        // the others used nothing. The floor's figure is shown but not judged.
        rows.push_back({what, fmt(g, 3), fmt(fl, 3), QStringLiteral("–"), QStringLiteral("0 ms"),
                        !g.empty && g.max < 0.5 ? "yes" : "**no**"});
        rows.push_back({QStringLiteral("  wake-ups (context switches) in it"), fmt(gs, 0),
                        fmt(fs, 0), QStringLiteral("–"), QString(), QString()});
    };
    // The return type is spelled out so that the lambda gives a reference into the run; without
    // it, it would return a copy, which the caller's reference would outlive.
    idleRow("CPU over 5 s idle, title (ms)", [](const Run& r) -> const Idle& { return r.title; });
    idleRow("CPU over 5 s idle, playing (ms)",
            [](const Run& r) -> const Idle& { return r.playing; });

    // Shares the CPU time of the whole window among its ticks: 1.2 ms over 2 ticks is 0.6 ms each.
    // The test for 0 avoids a division by zero.
    const Spread perTick = over(
        gameRuns, [](const Run& r) { return r.overTicks ? toMs(r.over.ns) / r.overTicks : 0.0; });
    rows.push_back({"CPU per 2-s tick, game over (ms)", fmt(perTick, 3), QStringLiteral("–"),
                    QStringLiteral("–"), QStringLiteral("< 1 ms each"),
                    !perTick.empty && perTick.max < 1.0 ? "yes" : "**no**"});
    rows.push_back({QStringLiteral("  ticks counted in the 5 s"),
                    fmt(over(gameRuns, [](const Run& r) { return double(r.overTicks); }), 0),
                    QStringLiteral("–"), QStringLiteral("–"), QString(), QString()});
    rows.push_back({QStringLiteral("  wake-ups in the 5 s"),
                    fmt(over(gameRuns, [](const Run& r) { return double(r.over.switches); }), 0),
                    QStringLiteral("–"), QStringLiteral("–"), QString(), QString()});
    rows.push_back({QStringLiteral("fatal click to game-over picture (ms)"),
                    fmt(over(gameRuns, [](const Run& r) { return r.gameOverAfterMs; }), 0),
                    QStringLiteral("–"), QStringLiteral("–"), QString(), QString()});
    rows.push_back({QStringLiteral("threads after 3 s"),
                    fmt(over(gameRuns, [](const Run& r) { return double(r.threads); }), 0),
                    fmt(over(floorRuns, [](const Run& r) { return double(r.threads); }), 0),
                    QStringLiteral("–"), QString(), QString()});
    const long long gSize = fileSize(game), fSize = fileSize(floor);
    const long long gStrip = strippedSize(game), fStrip = strippedSize(floor);
    rows.push_back({QStringLiteral("executable (bytes)"), QString::number(gSize),
                    QString::number(fSize), QString::number(double(gSize) / double(fSize), 'f', 2),
                    QString(), QString()});
    rows.push_back({QStringLiteral("executable stripped (bytes)"), QString::number(gStrip),
                    QString::number(fStrip),
                    QString::number(double(gStrip) / double(fStrip), 'f', 2), QString(),
                    QString()});

    QString md;
    QTextStream out(&md);
    // stol reads the leading digits and stops at the unit. The figure is in units of 1024 bytes,
    // so dividing by 1048576 gives GiB: 16777216 becomes 16.0.
    const long memKb = std::stol(firstLine("/proc/meminfo", "MemTotal"));
    out << "# Quorvane benchmark\n\n"
        << "| | |\n| --- | --- |\n"
        << "| date | " << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << " |\n"
        << "| machine | " << sysconf(_SC_NPROCESSORS_ONLN) << " CPUs (nproc), "
        << QString::fromStdString(firstLine("/proc/cpuinfo", "model name")) << ", "
        << QString::number(memKb / 1048576.0, 'f', 1) << " GiB RAM, Linux "
        << QSysInfo::kernelVersion() << " |\n"
        << "| Qt | " << qVersion() << " (built against " << QT_VERSION_STR << ") |\n"
        << "| display | Xvfb " << envOr("DISPLAY", "?")
        << ", no window manager, QT_QPA_PLATFORM=" << envOr("QT_QPA_PLATFORM", "(unset)") << " |\n"
        << "| D-Bus session bus | "
        << (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                ? "one for the whole benchmark (dbus-run-session)"
                : "none (DBUS_SESSION_BUS_ADDRESS unset)")
        << "; QT_ACCESSIBILITY=" << envOr("QT_ACCESSIBILITY", "(unset)") << " |\n"
        << "| runs | 1 warm-up pair, then " << (phasesOnly ? 0 : runs)
        << " counted runs each, game and floor interleaved"
        << (phasesOnly ? " (BENCH_PHASES_ONLY: the phase runs alone)" : "") << " |\n\n"
        << "Medians with min–max over the counted runs; CPU is time on a CPU summed over the "
           "threads (/proc/PID/task/*/schedstat).\n\n"
        << "| measure | game | floor | game/floor | target | met |\n"
        << "| --- | --- | --- | --- | --- | --- |\n";
    for (const Row& r : rows)
        out << "| " << r.what << " | " << r.game << " | " << r.floor << " | " << r.ratio << " | "
            << r.target << " | " << r.met << " |\n";
    if (!shim.isEmpty())
        out << "\n## Where start-up time goes\n\n"
            << runs << " further runs of each, interleaved, with a timing shim preloaded "
            << "(bench/README.md): medians (min–max) of the main thread's wall time in each "
            << "phase from the spawn to the window's map, and of wrapped calls on other threads "
            << "meanwhile. Medians of the parts need not add up to the median of the whole.\n\n"
            << phaseTable(gamePhases, floorPhases, true) << "\n"
            << phaseTable(gamePhases, floorPhases, false);
    if (failed)
        out << "\n" << failed << " run(s) failed and are left out: see the driver's output.\n";
    out.flush();

    // The results are printed before the file is opened, so they are not lost if it cannot be
    // written.
    std::printf("\n%s", md.toUtf8().constData());
    QFile file(resultsPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bench_driver: cannot write %s\n", qPrintable(resultsPath));
        return 1;
    }
    file.write(md.toUtf8());
    // Failed runs decide the exit code. A missed target shows only in the table.
    return failed ? 1 : 0;
}
