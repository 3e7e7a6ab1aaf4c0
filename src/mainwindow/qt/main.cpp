#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>

#include <QApplication>
#include <QPointer>
#include <ctime>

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

}  // namespace

int main(int argc, char* argv[]) {
    // Reading fontconfig's configuration and cache is the longest step of the
    // start, and Qt first needs it only when the first widget lays out text:
    // let it run while the main thread connects to the display. The thread
    // touches nothing of the game and has normally ended before the first
    // widget exists.
    pthread_t fontconfig{};
    const bool overlapped = pthread_create(&fontconfig, nullptr, InitFontconfig, nullptr) == 0;
    // The menu bar belongs in the window, whose client area lies below it; this
    // also spares asking the session bus for a global menu service.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setStyle(new quorvane::ResourceIconStyle(QApplication::style()));
    // Lets Wayland compositors find the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));
    if (overlapped) Join(fontconfig);
    QPointer<quorvane::Form1> form = new quorvane::Form1;
    form->show();
    const int status = QApplication::exec();
    delete form;  // still there only if the loop was ended some other way
    return status;
}
