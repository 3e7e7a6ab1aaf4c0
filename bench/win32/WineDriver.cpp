// Starts the Windows game and the Win32 floor in turn under Wine on the current
// X display and measures time to a viewable window and the Wine process's
// resident memory. Writes the table in Markdown.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "ProcStats.h"
#include "XSession.h"

// Passed to posix_spawnp so that Wine inherits this process's environment, such as DISPLAY.
extern char** environ;

namespace {

constexpr std::uint64_t kMs = 1000000;
constexpr QRgb kFloorCell = 0xff8080c0;  // as Floor.cpp fills its pictures
constexpr int kTitleTiles = 13;          // Image13..Image21, the title picture

// Splits ns for timespec: 10 ms becomes 0 s and 10,000,000 ns. A signal can end the sleep early,
// so callers loop on the clock instead of counting pauses.
void pause(std::uint64_t ns) {
    const timespec ts{static_cast<time_t>(ns / (1000 * kMs)), static_cast<long>(ns % (1000 * kMs))};
    nanosleep(&ts, nullptr);
}

// wine EXE, its output in a file: Wine's helper processes would hold a pipe open.
pid_t startUnderWine(const std::string& exe, const std::string& log, std::uint64_t* at) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order added: descriptor 1 must already be the log when 2 is made a
    // copy of it. O_APPEND lets all runs share one log.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // argv needs writable char pointers, hence local strings that outlive the spawn call.
    std::string wine = "wine";
    std::string path = exe;
    char* argv[] = {wine.data(), path.data(), nullptr};
    pid_t pid = -1;
    *at = XSession::MonotonicNs();
    // posix_spawnp returns an error number on failure; the caller sees only -1.
    if (posix_spawnp(&pid, "wine", &files, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Exit status after a close like a window manager's, or -1 if it had to be killed.
int closeAndWait(XSession& x, unsigned long window, pid_t pid) {
    if (window) x.close(window);
    // Without a window manager Wine waits about 2 s before a window goes.
    const std::uint64_t deadline = XSession::MonotonicNs() + 15000 * kMs;
    int status = 0;
    while (XSession::MonotonicNs() < deadline) {
        // WNOHANG keeps this a poll, so the deadline holds even if the process never ends. Death
        // by a signal is reported as a shell does: signal 11 gives 139.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pause(10 * kMs);
    }
    kill(pid, SIGKILL);
    // SIGKILL can't be ignored, so this blocking wait ends and reaps the child, leaving no zombie.
    waitpid(pid, &status, 0);
    return -1;
}

// Both times count from just before the spawn. A field not reached before a failure keeps its
// default: 0 for times, -1 for memory.
struct Sample {
    std::string failure;  // empty when the run counts
    double windowMs = 0, frameMs = 0;
    procstats::Memory atWindow, later;
};

// One complete run: start, wait for the window, wait for the picture, read memory again, close.
// Returns only after the process is reaped, unless it never started, so runs don't overlap.
Sample measureOnce(XSession& x, const std::string& exe, const QString& title, bool isGame,
                   const std::string& log) {
    Sample s;
    x.watchTopLevels();
    std::uint64_t started = 0;
    const pid_t pid = startUnderWine(exe, log, &started);
    if (pid < 0) {
        s.failure = "cannot start wine";
        return s;
    }
    const auto mapped = x.waitForMapped(title, pid, started + 30000 * kMs);
    if (!mapped) {
        s.failure = "no window";
        // Window 0 means there is nothing to close: the process gets up to 15 s to end by itself
        // and is then killed.
        closeAndWait(x, 0, pid);
        return s;
    }
    s.atWindow = procstats::memory(pid);
    // The cast comes before the division to keep fractions: 412,345,678 ns gives about 412.3 ms.
    s.windowMs = static_cast<double>(mapped->seenAtNs - started) / kMs;

    BoardScreen screen(x, mapped->geometry);
    // The floor is compared with a board of one plain colour, the game with its title tiles.
    QImage want(screen.board().size(), QImage::Format_RGB32);
    want.fill(kFloorCell);
    if (isGame) want = screen.expected(BoardScreen::Tiles(kTitleTiles));
    // Counted from the window's appearance, not from the start, so a slow starter gets the same 3
    // s before its second memory reading.
    const std::uint64_t settle = mapped->seenAtNs + 3000 * kMs;
    while (!screen.shows(want) && XSession::MonotonicNs() < settle) pause(kMs);
    // The loop above ends on a match or on timeout, and the clock tells which. A match confirmed
    // only after the limit counts as a failure.
    if (XSession::MonotonicNs() < settle)
        s.frameMs = static_cast<double>(XSession::MonotonicNs() - started) / kMs;
    else
        s.failure = isGame ? "title picture not shown" : "floor cells not shown";
    while (XSession::MonotonicNs() < settle) pause(10 * kMs);
    s.later = procstats::memory(pid);

    const int status = closeAndWait(x, mapped->window, pid);
    // Keeps the first failure, which is nearer the cause. A process that had to be killed shows up
    // here as status -1.
    if (status != 0 && s.failure.empty()) s.failure = "exit status " + std::to_string(status);
    return s;
}

// With no usable samples, any stays false, which tells "no data" from a measured zero.
struct Stat {
    double median = 0, low = 0, high = 0;
    bool any = false;
};

// Takes one number per successful run through field; failed runs are dropped so their default
// zeros can't pull the median down.
template <typename Field>
Stat summarise(const std::vector<Sample>& samples, Field field) {
    std::vector<double> v;
    for (const Sample& s : samples)
        if (s.failure.empty()) v.push_back(field(s));
    Stat st;
    if (v.empty()) return st;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    // An even count averages the middle two: 90, 100, 110, 130 gives 105. An odd count takes the
    // middle value itself.
    st.median = v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
    st.low = v.front();
    st.high = v.back();
    st.any = true;
    return st;
}

// Median with the range in brackets, such as "105.0 (90.0–130.0)", or a dash without data.
std::string cell(const Stat& st, int decimals) {
    if (!st.any) return "–";
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f–%.*f)", decimals, st.median, decimals, st.low,
                  decimals, st.high);
    return text;
}

double mib(long kb) { return static_cast<double>(kb) / 1024.0; }

// File size, or -1 when stat fails.
long long bytes(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s GAME.exe FLOOR.exe TABLE.md LOG [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], floor = argv[2], table = argv[3], log = argv[4];
    // At least ten counted runs: an argument of 3, or one that isn't a number, becomes 10. The
    // default of 11 is odd, so with no failures the median is a measured value.
    const int runs = std::max(10, argc > 5 ? std::atoi(argv[5]) : 11);
    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_wine_driver: cannot open the X display\n");
        return 2;
    }

    // One pair to warm Wine's DLLs and the page cache, then pairs that count.
    std::vector<Sample> games, floors;
    int failed = 0;
    // Run 0 is the warm-up, so the default makes 12 pairs. Alternating the programs spreads slow
    // changes in machine load over both.
    for (int n = 0; n <= runs; ++n) {
        for (const bool isGame : {true, false}) {
            const Sample s = isGame ? measureOnce(x, game, QStringLiteral("Form1"), true, log)
                                    : measureOnce(x, floor, QStringLiteral("Floor"), false, log);
            std::printf("%-5s run %2d: %s window %7.1f ms  frame %7.1f ms  RSS %6ld/%6ld kB%s%s\n",
                        isGame ? "game" : "floor", n, s.failure.empty() ? "ok  " : "FAIL",
                        s.windowMs, s.frameMs, s.atWindow.rssKb, s.later.rssKb,
                        s.failure.empty() ? "" : "  ", s.failure.c_str());
            std::fflush(stdout);
            // The warm-up pair is printed but enters neither the table nor the failure count.
            if (n == 0) continue;
            failed += !s.failure.empty();
            (isGame ? games : floors).push_back(s);
        }
    }

    std::ofstream out(table);
    out << "| measure | game | floor | game/floor | target | met |\n"
        << "| --- | --- | --- | --- | --- | --- |\n";
    bool allMet = true;
    // The lambdas passed as field capture nothing, so they convert to plain function pointers.
    auto row = [&](const char* what, double (*field)(const Sample&), int decimals, bool target) {
        const Stat g = summarise(games, field), f = summarise(floors, field);
        const double ratio = g.any && f.any ? g.median / f.median : 0;
        // Compares the unrounded ratio: 1.1004 is printed as 1.100 yet isn't met. The 0 used when
        // data is missing can't pass, because both sides must have samples.
        const bool met = g.any && f.any && ratio <= 1.10;
        // Rows without a target are for information and leave the verdict alone.
        if (target) allMet = allMet && met;
        char r[32] = "–";
        if (g.any && f.any) std::snprintf(r, sizeof r, "%.3f", ratio);
        out << "| " << what << " | " << cell(g, decimals) << " | " << cell(f, decimals) << " | "
            << r << " | " << (target ? "≤ 1.10 × floor" : "") << " | "
            << (target ? (met ? "yes" : "**no**") : "") << " |\n";
    };
    row(
        "time to viewable window (ms)", [](const Sample& s) { return s.windowMs; }, 1, true);
    row(
        "  time to first full frame (ms)", [](const Sample& s) { return s.frameMs; }, 1, false);
    row(
        "VmRSS at window (MiB)", [](const Sample& s) { return mib(s.atWindow.rssKb); }, 2, true);
    row(
        "VmHWM at window (MiB)", [](const Sample& s) { return mib(s.atWindow.hwmKb); }, 2, false);
    row(
        "VmRSS after 3 s (MiB)", [](const Sample& s) { return mib(s.later.rssKb); }, 2, true);
    const long long gameBytes = bytes(game), floorBytes = bytes(floor);
    char sizes[32];
    std::snprintf(sizes, sizeof sizes, "%.2f",
                  static_cast<double>(gameBytes) / static_cast<double>(floorBytes));
    out << "| executable (bytes) | " << gameBytes << " | " << floorBytes << " | " << sizes
        << " |  |  |\n";
    if (failed) out << "\n" << failed << " run(s) failed and are left out: see the output.\n";
    // A missed target is only reported. The exit status is 1 for failed runs alone, and 2 for bad
    // usage or no display.
    if (!allMet) std::printf("bench_wine_driver: a target is not met\n");
    return failed ? 1 : 0;
}
