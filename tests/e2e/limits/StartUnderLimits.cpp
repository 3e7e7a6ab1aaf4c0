// Starts the game and the floor (the least Qt program like it) in turn under the same
// address-space limits (ulimit -v) and process limits (ulimit -u), eight times each, and checks
// that the game starts wherever the floor does. A start counts when the window is on the
// screen with its board drawn: the game's title picture, or the floor's cells.
//   start_under_limits GAME FLOOR
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "XSession.h"

namespace {

constexpr int kRuns = 8;
constexpr std::uint64_t kMs = 1000 * 1000;
constexpr QRgb kFloorCell = 0xff8080c0;  // as the floor fills its pictures

struct Program {
    const char* name;
    std::string path;
    QString title;
    bool isGame;
};

// One way of holding a program in: an address-space limit (ulimit -v, in KiB) or a number of
// tasks, its threads with the main one (ulimit -u); 0 for none.
struct Limit {
    const char* label;
    rlim_t addressSpaceKiB;
    rlim_t tasks;
    bool floorStarts = false;  // the floor always starts here, or the test cannot judge
};

// A process limit counts the tasks of a user, and root has none: the program runs as a user of
// its own in a user namespace of its own, where it is that user's only process.
constexpr uid_t kLimitedUser = 64917;

// Where the limited user's program finds its X cookie and runtime folder.
struct LimitedUser {
    QTemporaryDir dir;
    std::string xauthority, runtime;
};

void sleepMs(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// The pinned fonts with a cache of this test's own. A program short of memory that finds no
// usable cache scans the fonts, runs out and can write a cache without them (seen: 112 bytes,
// no font): in the tests' shared cache that would take the fonts from every other test. The
// cache the first, unlimited starts write is put back before each start.
class FontCache {
public:
    bool make(const QString& pinnedConf) {
        QFile in(pinnedConf);
        if (!in.open(QIODevice::ReadOnly)) return false;
        QString conf = QString::fromUtf8(in.readAll());
        const QRegularExpression cachedir(QStringLiteral("<cachedir>[^<]*</cachedir>"));
        if (!conf.contains(cachedir)) return false;
        conf.replace(cachedir, QStringLiteral("<cachedir>%1</cachedir>").arg(cacheDir()));
        QFile out(confPath());
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(conf.toUtf8());
        return QDir().mkpath(cacheDir());
    }
    QString confPath() const { return dir_.filePath(QStringLiteral("fonts.conf")); }
    void keep() {
        const QDir cache(cacheDir());
        for (const QString& name : cache.entryList(QDir::Files)) {
            QFile f(cache.filePath(name));
            if (f.open(QIODevice::ReadOnly)) kept_.insert(name, f.readAll());
        }
    }
    void putBack() const {
        QDir cache(cacheDir());
        for (const QString& name : cache.entryList(QDir::Files)) cache.remove(name);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            QFile f(cache.filePath(it.key()));
            if (f.open(QIODevice::WriteOnly)) f.write(it.value());
        }
    }

private:
    QString cacheDir() const { return dir_.filePath(QStringLiteral("cache")); }
    QTemporaryDir dir_;
    QMap<QString, QByteArray> kept_;
};

pid_t spawn(const Program& program, const Limit& limit, const LimitedUser& user) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced =
            entry.rfind("XAUTHORITY=", 0) == 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0;
        if (!limit.tasks || !replaced) env.push_back(entry);
    }
    if (limit.tasks) {
        if (!user.xauthority.empty()) env.push_back("XAUTHORITY=" + user.xauthority);
        env.push_back("XDG_RUNTIME_DIR=" + user.runtime);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    const rlimit as{limit.addressSpaceKiB ? limit.addressSpaceKiB * 1024 : RLIM_INFINITY,
                    limit.addressSpaceKiB ? limit.addressSpaceKiB * 1024 : RLIM_INFINITY};
    const rlimit tasks{limit.tasks, limit.tasks};
    const rlimit noCore{0, 0};
    const bool root = getuid() == 0;
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        setrlimit(RLIMIT_CORE, &noCore);
        if (limit.addressSpaceKiB) setrlimit(RLIMIT_AS, &as);
        if (limit.tasks) {
            if (root && (setgroups(0, nullptr) != 0 || setgid(kLimitedUser) != 0 ||
                         setuid(kLimitedUser) != 0))
                _exit(125);
            if (unshare(CLONE_NEWUSER) != 0 || setrlimit(RLIMIT_NPROC, &tasks) != 0) _exit(126);
        }
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    return pid;
}

// Closes the window as a user would; kills the program if it does not end.
void closeAndReap(XSession& x, unsigned long window, pid_t pid) {
    if (window) x.close(window);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Whether the program showed its window with its board drawn; `why` says what went wrong.
bool starts(XSession& x, const Program& program, const Limit& limit, const LimitedUser& user,
            std::string& why) {
    x.watchTopLevels();
    const pid_t pid = spawn(program, limit, user);
    if (pid < 0) {
        why = "fork failed";
        return false;
    }
    // A start takes well under a second; the machine may be busy. A program that ends ends
    // the wait at once, but one that cannot make a thread Qt needs waits for ever.
    const auto mapped = x.waitForMapped(program.title, pid, XSession::MonotonicNs() + 15'000 * kMs);
    if (!mapped) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            why = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                  : WEXITSTATUS(status) == 125 ? "cannot become the limited user"
                  : WEXITSTATUS(status) == 126
                      ? "no user namespace (kernel.unprivileged_userns_clone?)"
                      : "exit " + std::to_string(WEXITSTATUS(status));
        } else {
            why = "no window";
            closeAndReap(x, 0, pid);
        }
        return false;
    }
    BoardScreen screen(x, mapped->geometry);
    QImage want;
    if (program.isGame) {
        want = screen.expected(BoardScreen::Tiles(13));
    } else {
        want = QImage(screen.board().size(), QImage::Format_RGB32);
        want.fill(kFloorCell);
    }
    bool drawn = false;
    for (int i = 0; i < 1000 && !drawn; ++i) {
        drawn = screen.shows(want);
        if (!drawn) sleepMs(10);
    }
    if (!drawn) why = "window without its board";
    closeAndReap(x, mapped->window, pid);
    return drawn;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is known, in a slow run
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME FLOOR\n", argv[0]);
        return 2;
    }
    const Program game{"game", argv[1], QStringLiteral("Form1"), true};
    const Program floor{"floor", argv[2], QStringLiteral("Floor"), false};
    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    FontCache fonts;
    if (!fonts.make(qEnvironmentVariable("FONTCONFIG_FILE"))) {
        std::fprintf(stderr, "FONTCONFIG_FILE must name the tests' pinned fonts\n");
        return 2;
    }
    qputenv("FONTCONFIG_FILE", fonts.confPath().toLocal8Bit());
    LimitedUser user;
    user.runtime = user.dir.filePath(QStringLiteral("runtime")).toStdString();
    const QString cookie = qEnvironmentVariable("XAUTHORITY");
    if (!cookie.isEmpty()) {
        user.xauthority = user.dir.filePath(QStringLiteral("Xauthority")).toStdString();
        QFile::copy(cookie, QString::fromStdString(user.xauthority));
    }
    mkdir(user.runtime.c_str(), 0700);
    if (getuid() == 0) {
        chmod(user.dir.path().toLocal8Bit().constData(), 0755);
        // The cache's folder is as readable as the fonts, for the limited user too.
        chmod(QFileInfo(fonts.confPath()).path().toLocal8Bit().constData(), 0755);
        for (const std::string& path : {user.xauthority, user.runtime})
            if (!path.empty() && chown(path.c_str(), kLimitedUser, kLimitedUser) != 0)
                std::fprintf(stderr, "cannot hand %s to the limited user\n", path.c_str());
    }

    // Unlimited first: both must start, and fontconfig writes the cache for the rest.
    const Limit none{"no limit", 0, 0};
    // Below about 104 MB neither program can make the threads Qt needs, and both wait for
    // ever. The floor needs three tasks: its main thread, X's event reader and D-Bus's.
    const std::vector<Limit> limits{
        {"ulimit -v 108000", 108000, 0}, {"ulimit -v 112000", 112000, 0},
        {"ulimit -v 125000", 125000, 0}, {"ulimit -v 150000", 150000, 0, true},
        {"ulimit -u 3", 0, 3},           {"ulimit -u 4", 0, 4, true},
    };
    int failures = 0;
    for (const Program* p : {&game, &floor}) {
        std::string why;
        if (!starts(x, *p, none, user, why)) {
            std::printf("FAIL: the %s does not start without limits (%s)\n", p->name, why.c_str());
            ++failures;
        }
    }
    if (failures) return 1;
    fonts.keep();

    // Where the floor starts only now and then, the limit is at the edge of what any Qt
    // program needs: the two are compared where the floor starts every time.
    for (const Limit& limit : limits) {
        int started[2] = {0, 0};
        std::string why[2];
        for (int run = 0; run < kRuns; ++run) {
            for (int i = 0; i < 2; ++i) {
                std::string w;
                fonts.putBack();
                if (starts(x, i == 0 ? game : floor, limit, user, w))
                    ++started[i];
                else
                    why[i] = w;
            }
        }
        const bool judged = started[1] == kRuns;
        const bool ok = !judged || started[0] == kRuns;
        std::printf("%s %-16s game %d/%d, floor %d/%d%s%s%s%s\n",
                    !ok      ? "FAIL"
                    : judged ? "ok  "
                             : "    ",
                    limit.label, started[0], kRuns, started[1], kRuns,
                    why[0].empty() ? "" : "; game: ", why[0].c_str(),
                    why[1].empty() ? "" : "; floor: ", why[1].c_str());
        failures += !ok;
        if (limit.floorStarts && !judged) {
            std::printf("FAIL: the floor must start every time under %s\n", limit.label);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
