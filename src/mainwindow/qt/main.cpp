#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <QApplication>
#include <QPointer>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FontCoverage.h"
#include "Form1.h"
#include "ResourceIconStyle.h"

namespace {

void* InitFontconfig(void*) {
    // Only CPU time that nothing else wants: a new thread tends to start on
    // its creator's CPU, where it would hold up the main thread and the
    // display server that answers it. The setting is this thread's alone
    // (Linux), and the yield hands back a CPU shared with the main thread.
    const sched_param idle{};
    if (sched_setscheduler(0, SCHED_IDLE, &idle) == 0) sched_yield();
    FcInit();
    // Reading the configuration leaves scratch memory freed in this thread's
    // own heap, where the main thread's allocations would never reuse it: hand
    // its pages back before the thread ends.
    malloc_trim(0);
    return nullptr;
}

// Five times what fontconfig's start was seen to use (about 100 KiB, scanning fonts without a
// cache); the default, the main thread's stack limit, reserves 8 MiB of address space.
constexpr std::size_t kStackBytes = 512 * 1024;
// A limit on a user's processes below this is a tight one; ordinary limits are in the tens of
// thousands.
constexpr rlim_t kAmpleTasks = 1024;

// Whether a second thread at start costs nothing that the program needs. Under a limit on the
// address space it could: the thread's own malloc arena reserves 64 MiB, and fontconfig, which
// does not survive running out of memory, would run out where the main thread alone would
// not. Under a tight limit on processes it could too: while it runs it holds a task that Qt's
// X or D-Bus thread may need, and Qt waits for ever on a thread it could not make.
bool ThreadIsSafe() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return false;
    if (getrlimit(RLIMIT_NPROC, &limit) != 0) return false;
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kAmpleTasks;
}

// Starts fontconfig on a thread of its own; false if there is none, and then Qt starts it on
// the main thread as usual.
bool StartFontconfigThread(pthread_t* thread) {
    if (!ThreadIsSafe()) return false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    const bool started = pthread_attr_setstacksize(&attr, kStackBytes) == 0 &&
                         pthread_create(thread, &attr, InitFontconfig, nullptr) == 0;
    pthread_attr_destroy(&attr);
    return started;
}

// Waits a little for the thread. On a machine busy on every CPU it may not
// have run yet; then Qt sets fontconfig up itself as usual, and the thread's
// late result is dropped by fontconfig, which allows both.
void Join(pthread_t thread) {
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_nsec += 10'000'000;
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_nsec -= 1'000'000'000;
        ++deadline.tv_sec;
    }
    if (pthread_timedjoin_np(thread, nullptr, &deadline) != 0) pthread_detach(thread);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before Qt sees them: Qt passes over arguments it does not know and opens the window
    // all the same, and without a display it aborts.
    const quorvane::StartDecision start = quorvane::DecideStart(
        std::vector<std::string>(argv + 1, argv + argc),
        {Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("WAYLAND_SOCKET"), Env("QT_QPA_PLATFORM")},
        QUORVANE_VERSION);
    if (!start.run) {
        std::fputs(start.out.c_str(), stdout);
        std::fputs(start.err.c_str(), stderr);
        return start.status;
    }
    // Reading fontconfig's configuration and cache is the longest step of the
    // start, and Qt first needs it only when the first widget lays out text:
    // let it run while the main thread connects to the display. The thread
    // touches nothing of the game and has normally ended before the first
    // widget exists.
    pthread_t fontconfig{};
    const bool overlapped = StartFontconfigThread(&fontconfig);
    // The menu bar belongs in the window, whose client area lies below it; this
    // also spares asking the session bus for a global menu service.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setStyle(
        new quorvane::NoFaceMenuStyle(new quorvane::ResourceIconStyle(QApplication::style())));
    // Lets Wayland compositors find the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    if (overlapped) Join(fontconfig);
    QPointer<quorvane::Form1> form = new quorvane::Form1;
    form->show();
    const int status = QApplication::exec();
    delete form;  // still there only if the loop was ended some other way
    return status;
}
