#include "SystemProgramStarter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace quorvane {
namespace {

// Runs in the forked intermediate child: spawns the target, reports posix_spawn's result
// through the pipe and leaves at once, so the target is re-parented and never becomes a
// zombie of ours. After fork() in a threaded program nothing may allocate or lock here;
// glibc's posix_spawn only clones onto an mmap'd stack.
[[noreturn]] void SpawnAndLeave(const char* path, char* const argv[],
                                const posix_spawn_file_actions_t* actions,
                                const posix_spawnattr_t* attr, int reportFd) {
    pid_t target = 0;
    int error = posix_spawn(&target, path, actions, attr, argv, environ);
    const char* data = reinterpret_cast<const char*>(&error);
    std::size_t left = sizeof error;
    while (left > 0) {
        ssize_t n = write(reportFd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    _exit(0);
}

// Reads posix_spawn's result; a short read means the intermediate child died first.
bool ReadReport(int fd, int& error) {
    char* data = reinterpret_cast<char*>(&error);
    std::size_t got = 0;
    while (got < sizeof error) {
        ssize_t n = read(fd, data + got, sizeof error - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void Reap(pid_t child) {
    // ECHILD is fine too: someone who ignores SIGCHLD has no zombies anyway.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool SystemProgramStarter::Start(const std::string& path) {
    // Only a full path: posix_spawn would take any other name from the working folder.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return false;

    // posix_spawn runs the file itself, with the path as its only argument: no shell reads the
    // path, so spaces, quotes or "$(...)" in a folder name are just part of the name.
    // Everything the child needs is prepared before fork().
    std::string pathCopy = path;
    char* argv[] = {pathCopy.data(), nullptr};

    // The game's signal mask and ignored signals are not the new program's business.
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Nor are its open files: whatever a library opened without close-on-exec stays here.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        posix_spawnattr_destroy(&attr);
        return false;
    }
    int report[2] = {-1, -1};
    if (posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0 ||
        pipe2(report, O_CLOEXEC) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        return false;
    }

    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        SpawnAndLeave(pathCopy.c_str(), argv, &actions, &attr, report[1]);
    }
    close(report[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (child < 0) {
        close(report[0]);
        return false;
    }

    int error = 0;
    bool reported = ReadReport(report[0], error);
    close(report[0]);
    Reap(child);
    return reported && error == 0;
}

}  // namespace quorvane
