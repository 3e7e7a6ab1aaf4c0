// Preloaded into the game or the floor (LD_PRELOAD) to tell where start-up
// time goes. It wraps a few functions that other libraries call through
// their PLT (fontconfig, libpng, D-Bus, the X platform plugin, dlopen …) and
// logs, on the main thread, the moment time starts to belong to another phase.
// The log goes to the file named by BENCH_PHASE_LOG when the program exits.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "PhaseLog.h"

namespace {

// Has to be the clock behind the driver's spawn and map times, because PhaseLog compares these
// values with them directly.
std::uint64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

// Phase names, interned once; index 0 is what runs before main().
constexpr int kMaxPhases = 64;
// Segments and intervals store an index into this table instead of a string. The unused entries
// are null.
std::array<const char*, kMaxPhases> phaseNames{PhaseLog::kBeforeMain};
int phaseCount = 1;
std::mutex phaseMutex;

// Returns the same index for equal names, so calls from different wrappers can share a phase. Once
// the table is full, a new name gets index 0.
int intern(const char* name) {
    std::lock_guard lock(phaseMutex);
    for (int i = 0; i < phaseCount; ++i)
        if (std::strcmp(phaseNames[i], name) == 0) return i;
    if (phaseCount == kMaxPhases) return 0;
    // Copied because the caller's text may sit in a buffer that its next call overwrites, as with
    // pluginPhase(). The copies are kept until the program ends, since writeLog() reads them at
    // exit.
    phaseNames[phaseCount] = strdup(name);
    return phaseCount++;
}

// Has no end time: a segment lasts until the next one starts.
struct Segment {
    std::uint64_t startNs;
    int phase;
};
// Calls on other threads can overlap, so each one needs both its ends.
struct Interval {
    std::uint64_t startNs, endNs;
    int phase;
    long tid;
};

// Main thread only: the log of segments and the stack of open phases.
constexpr int kMaxSegments = 1 << 16;
// Fixed storage, so that logging an entry allocates no memory inside the calls being timed.
std::array<Segment, kMaxSegments> segments;
int segmentCount = 0;
constexpr int kMaxDepth = 64;
// Entry 0 is the base phase, which applies when no wrapped call is open and which setBase()
// replaces. That is why depth starts at 1 and not at 0.
std::array<int, kMaxDepth> stack{0};
int depth = 1;

// Other threads: outermost wrapped calls, under a lock.
constexpr int kMaxIntervals = 1 << 12;
std::array<Interval, kMaxIntervals> intervals;
int intervalCount = 0;
std::mutex intervalMutex;
// Counts the wrapped calls open on this thread, so that only the outermost one is logged and
// nested time is not counted twice.
thread_local int threadDepth = 0;

// The address at which this shim is loaded. nextSymbol() compares it with the home of each
// function it finds, to avoid picking the shim's own wrapper.
void* selfBase() {
    static void* base = [] {
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&selfBase), &self);
        return self.dli_fbase;
    }();
    return base;
}

// On Linux the first thread's id equals the process id. The answer is kept per thread, so the
// system call is made once for each.
bool onMainThread() {
    static thread_local const bool main = syscall(SYS_gettid) == getpid();
    return main;
}

// Entries beyond the limit are dropped. writeLog() sees the full table and marks the log as
// truncated.
void mark(int phase) {
    if (segmentCount < kMaxSegments) segments[segmentCount++] = {nowNs(), phase};
}

// Time spent inside a wrapped call belongs to its phase, nested calls excepted.
class Scope {
public:
    // Within the phase `within`, the call's time stays with that phase.
    explicit Scope(int phase, int within = -1) : phase_(phase) {
        if (!onMainThread()) {
            mode_ = Mode::Other;
            if (threadDepth++ == 0) startNs_ = nowNs();
        } else if (within >= 0 && stack[std::min(depth, kMaxDepth) - 1] == within) {
            // Changes neither the stack nor the log, so the time simply goes on counting for the
            // phase already open.
            mode_ = Mode::Absorbed;
        } else {
            mode_ = Mode::Main;
            // Past 64 levels the phase is no longer stored, but depth still counts, so that each
            // destructor's decrement matches an increment.
            if (depth < kMaxDepth) stack[depth] = phase;
            ++depth;
            mark(phase);
        }
    }
    ~Scope() {
        if (mode_ == Mode::Main) {
            --depth;
            // Marks the enclosing phase again. A D-Bus call inside the QApplication constructor
            // gives three segments: constructor, D-Bus, constructor. PhaseLog then adds the first
            // and the last together.
            mark(stack[std::min(depth, kMaxDepth) - 1]);
        } else if (mode_ == Mode::Other && --threadDepth == 0) {
            std::lock_guard lock(intervalMutex);
            if (intervalCount < kMaxIntervals)
                intervals[intervalCount++] = {startNs_, nowNs(), phase_, syscall(SYS_gettid)};
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    enum class Mode { Main, Absorbed, Other };
    int phase_;
    Mode mode_;
    std::uint64_t startNs_ = 0;
};

// What the main thread does when no wrapped call is open.
void setBase(const char* name) {
    if (!onMainThread()) return;
    stack[0] = intern(name);
    if (depth == 1) mark(stack[0]);
}

// Runs as an exit handler. Without the variable or a writable file it does nothing, and the
// program ends as usual.
void writeLog() {
    const char* path = std::getenv("BENCH_PHASE_LOG");
    if (!path) return;
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    for (int i = 0; i < segmentCount; ++i)
        std::fprintf(out, "M %llu %s\n", static_cast<unsigned long long>(segments[i].startNs),
                     phaseNames[segments[i].phase]);
    std::lock_guard lock(intervalMutex);
    for (int i = 0; i < intervalCount; ++i)
        std::fprintf(out, "T %ld %llu %llu %s\n", intervals[i].tid,
                     static_cast<unsigned long long>(intervals[i].startNs),
                     static_cast<unsigned long long>(intervals[i].endNs),
                     phaseNames[intervals[i].phase]);
    // A table that is exactly full counts as truncated as well, since dropped entries are not
    // counted.
    if (segmentCount == kMaxSegments || intervalCount == kMaxIntervals)
        std::fprintf(out, "truncated\n");
    std::fclose(out);
}

// The definition this shim hides. Libraries that Qt opened itself (the X
// platform plugin's) are not in the global scope, so look in each loaded one.
void* nextSymbol(const char* symbol) {
    // Covers the usual case, a definition that comes after this shim in the search order. The walk
    // over the loaded objects is for the rest.
    if (void* found = dlsym(RTLD_NEXT, symbol)) return found;
    struct Search {
        const char* symbol;
        void* found;
    } search{symbol, nullptr};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            // The main program is listed with an empty name; it and other nameless entries are
            // passed over.
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            // Fetched through dlsym because a plain call would land in this shim's own dlopen
            // wrapper and be logged as a phase.
            static const auto open =
                reinterpret_cast<void* (*)(const char*, int)>(dlsym(RTLD_NEXT, "dlopen"));
            // RTLD_NOLOAD gives a handle only if the library is loaded already, so the search
            // brings nothing new into the program. The handle still holds a reference, which the
            // dlclose below gives back.
            void* handle = open(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
            if (!handle) return 0;
            void* f = dlsym(handle, s->symbol);
            Dl_info where{};
            // The walk reaches the shim itself too. Taking its wrapper as the real function would
            // make that wrapper call itself without end.
            if (f && dladdr(f, &where) && where.dli_fbase != selfBase()) s->found = f;
            dlclose(handle);
            // A result other than 0 ends the walk at the first match.
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

template <typename F>
F next(const char* symbol) {
    return reinterpret_cast<F>(nextSymbol(symbol));
}

using Main = int (*)(int, char**, char**);
// Kept here because tracedMain() has to have the signature of main() and cannot be passed it.
Main realMain = nullptr;

// Runs in place of the program's main(). Exit handlers run in reverse order of registration, so
// writeLog(), registered before the real main() starts, runs after the handlers that main() adds.
int tracedMain(int argc, char** argv, char** envp) {
    setBase("main(), before QApplication");
    std::atexit(writeLog);
    return realMain(argc, argv, envp);
}

// Gives a phase name for the file about to be loaded. A null `file`, which dlopen accepts, counts
// as an ordinary library. The text lies in a buffer of this thread and holds only until the next
// call, so it has to be interned at once.
const char* pluginPhase(const char* file) {
    // ".../plugins/imageformats/libqjpeg.so" is loaded for "imageformats".
    static thread_local char name[96];
    const char* plugins = file ? std::strstr(file, "/plugins/") : nullptr;
    if (!plugins) return "dlopen of libraries";
    // 9 is the length of "/plugins/". For ".../plugins/platforms/x.so" `dir` starts at
    // "platforms", the next slash is 9 characters on, and the name becomes "plugin loading:
    // platforms".
    const char* dir = plugins + 9;
    const char* slash = std::strchr(dir, '/');
    const int len = slash ? static_cast<int>(slash - dir) : static_cast<int>(std::strlen(dir));
    std::snprintf(name, sizeof name, "plugin loading: %.*s", len, dir);
    return name;
}

}  // namespace

// The name is interned once per wrapper, on its first call. The Scope lives to the end of the
// enclosing block, so it covers the real call. The wrappers look up `real` before this, which
// keeps the cost of that search out of the phase.
#define PHASE(name)                         \
    static const int phase_ = intern(name); \
    Scope scope_(phase_)

// A C function of the same name, forwarded to the next definition.
#define WRAP_C(phase, ret, name, params, args)                          \
    extern "C" __attribute__((visibility("default"))) ret name params { \
        static const auto real = next<ret(*) params>(#name);            \
        PHASE(phase);                                                   \
        return real args;                                               \
    }

// The same for the X server's replies, which the X connection's own phase keeps.
#define WRAP_X_REPLY(ret, name, params, args)                                 \
    extern "C" __attribute__((visibility("default"))) ret name params {       \
        static const auto real = next<ret(*) params>(#name);                  \
        static const int phase = intern("X replies, elsewhere");              \
        static const int connecting = intern("X connection and its replies"); \
        Scope scope(phase, connecting);                                       \
        return real args;                                                     \
    }

// A C++ function by its mangled name. A class returned by value comes back
// through a hidden first pointer, so `void* ret` stands for it; `self` is this.
#define WRAP_CXX(phase, ret, id, mangled, params, args)                               \
    extern "C" __attribute__((visibility("default"))) ret id params __asm__(mangled); \
    extern "C" ret id params {                                                        \
        static const auto real = next<ret(*) params>(mangled);                        \
        PHASE(phase);                                                                 \
        return real args;                                                             \
    }

// The C start-up code calls this with the address of main(). Defining it here lets the shim put
// tracedMain() in its place, without any change to the program.
extern "C" __attribute__((visibility("default"))) int __libc_start_main(Main main, int argc,
                                                                        char** argv, void (*init)(),
                                                                        void (*fini)(),
                                                                        void (*rtldFini)(),
                                                                        void* stackEnd) {
    using Start = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
    static const auto real = next<Start>("__libc_start_main");
    // Has to be set before the call below, which runs main() and then exits the process.
    realMain = main;
    return real(tracedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

// The assembler name can be given only on a declaration, so this comes before the definition.
// `self` stands for the object under construction.
extern "C" __attribute__((visibility("default"))) void qapplicationCtor(
    void* self, int* argc, char** argv, int flags) __asm__("_ZN12QApplicationC1ERiPPci");
extern "C" void qapplicationCtor(void* self, int* argc, char** argv, int flags) {
    static const auto real = next<void (*)(void*, int*, char**, int)>("_ZN12QApplicationC1ERiPPci");
    {
        // The inner block ends this phase before setBase() runs. With no other call open, depth is
        // then back at 1, and the new base is marked straight away. Wrapped calls inside the
        // constructor have phases of their own, so only the remainder is counted here.
        PHASE("QApplication constructor, rest");
        real(self, argc, argv, flags);
    }
    setBase("widgets, show");
}

extern "C" __attribute__((visibility("default"))) int qapplicationExec() __asm__(
    "_ZN12QApplication4execEv");
extern "C" int qapplicationExec() {
    static const auto real = next<int (*)()>("_ZN12QApplication4execEv");
    // Set before the loop is entered, because exec() returns only when the program quits. What the
    // loop does after the window is mapped is cut off by PhaseLog.
    setBase("event loop, until mapped");
    return real();
}

// clang-format off
WRAP_CXX("X connection and its replies", void, xcbIntegrationCtor,
         "_ZN15QXcbIntegrationC1ERK5QListI7QStringERiPPc",
         (void* self, void* params, int* argc, char** argv), (self, params, argc, argv))
WRAP_X_REPLY(void*, xcb_wait_for_reply, (void* c, unsigned int r, void** e), (c, r, e))
WRAP_X_REPLY(void*, xcb_request_check, (void* c, unsigned int cookie), (c, cookie))

WRAP_C("fontconfig", int, FcInit, (), ())
WRAP_C("fontconfig", void*, FcConfigGetCurrent, (), ())
WRAP_C("fontconfig", void*, FcConfigGetFonts, (void* c, int set), (c, set))
WRAP_C("fontconfig", void*, FcFontList, (void* c, void* p, void* os), (c, p, os))
WRAP_C("fontconfig", void*, FcFontMatch, (void* c, void* p, void* r), (c, p, r))
WRAP_C("fontconfig", void*, FcFontSort, (void* c, void* p, int trim, void** cs, void* r), (c, p, trim, cs, r))
WRAP_C("fontconfig", int, FcConfigSubstitute, (void* c, void* p, int kind), (c, p, kind))
WRAP_C("fontconfig", void, FcDefaultSubstitute, (void* p), (p))
WRAP_C("fontconfig", void*, FcFreeTypeQueryFace, (void* f, const void* file, unsigned id, void* b), (f, file, id, b))

WRAP_C("PNG decoding", void, png_read_info, (void* p, void* i), (p, i))
WRAP_C("PNG decoding", void, png_read_update_info, (void* p, void* i), (p, i))
WRAP_C("PNG decoding", void, png_read_image, (void* p, void* rows), (p, rows))
WRAP_C("PNG decoding", void, png_read_row, (void* p, void* row, void* d), (p, row, d))
WRAP_C("PNG decoding", void, png_read_end, (void* p, void* i), (p, i))

WRAP_CXX("D-Bus", void*, dbusSessionBus, "_ZN15QDBusConnection10sessionBusEv", (void* ret), (ret))
WRAP_CXX("D-Bus", void*, dbusConnectToBusType, "_ZN15QDBusConnection12connectToBusENS_7BusTypeERK7QString",
         (void* ret, int type, const void* name), (ret, type, name))
WRAP_CXX("D-Bus", void*, dbusConnectToBusAddress, "_ZN15QDBusConnection12connectToBusERK7QStringS2_",
         (void* ret, const void* address, const void* name), (ret, address, name))
WRAP_CXX("D-Bus", void*, dbusCall, "_ZNK15QDBusConnection4callERK12QDBusMessageN5QDBus8CallModeEi",
         (void* ret, const void* self, const void* msg, int mode, int timeout), (ret, self, msg, mode, timeout))
WRAP_CXX("D-Bus", void*, dbusIsServiceRegistered, "_ZNK24QDBusConnectionInterface19isServiceRegisteredERK7QString",
         (void* ret, const void* self, const void* name), (ret, self, name))
WRAP_CXX("D-Bus", void, dbusWaitForFinished, "_ZN16QDBusPendingCall15waitForFinishedEv", (void* self), (self))
WRAP_CXX("D-Bus", void*, dbusDoCall, "_ZN22QDBusAbstractInterface6doCallEN5QDBus8CallModeERK7QStringPK8QVariantm",
         (void* ret, void* self, int mode, const void* method, const void* args, unsigned long n),
         (ret, self, mode, method, args, n))
WRAP_CXX("D-Bus", void, dbusInterfaceCtor, "_ZN14QDBusInterfaceC1ERK7QStringS2_S2_RK15QDBusConnectionP7QObject",
         (void* self, const void* s, const void* p, const void* i, const void* c, void* parent),
         (self, s, p, i, c, parent))
WRAP_CXX("D-Bus", bool, dbusConnect, "_ZN15QDBusConnection7connectERK7QStringS2_S2_S2_P7QObjectPKc",
         (void* self, const void* s, const void* p, const void* i, const void* n, void* r, const char* slot),
         (self, s, p, i, n, r, slot))
WRAP_CXX("D-Bus", void, dbusServiceWatcherCtor,
         "_ZN19QDBusServiceWatcherC1ERK7QStringRK15QDBusConnection6QFlagsINS_13WatchModeFlagEEP7QObject",
         (void* self, const void* s, const void* c, int mode, void* parent), (self, s, c, mode, parent))

WRAP_CXX("accessibility bridge", void, spiBridgeCtor, "_ZN20QSpiAccessibleBridgeC1Ev", (void* self), (self))
WRAP_CXX("platform theme", void*, createUnixTheme, "_ZN17QGenericUnixTheme15createUnixThemeERK7QString",
         (const void* name), (name))
WRAP_CXX("input method", void*, createInputContext, "_ZN28QPlatformInputContextFactory6createERK7QString",
         (const void* key), (key))

WRAP_C("waiting for another thread", int, pthread_join, (pthread_t t, void** r), (t, r))
WRAP_C("waiting for another thread", int, pthread_timedjoin_np, (pthread_t t, void** r, const timespec* d), (t, r, d))
// clang-format on

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
    static const auto real = next<void* (*)(const char*, int)>("dlopen");
    // Worked out on each call, as the phase depends on the file; the PHASE macro would keep the
    // name from the first call for good.
    const int phase = intern(pluginPhase(file));
    Scope scope(phase);
    return real(file, mode);
}
