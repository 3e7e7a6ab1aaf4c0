#pragma once

#include <string>
#include <vector>

namespace quorvane {

// What the program's start finds in its environment that says whether a display is there.
struct StartEnvironment {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string waylandSocket;   // WAYLAND_SOCKET, a connection handed over by the caller
    std::string platform;        // QT_QPA_PLATFORM
};

// What to do before any window exists: run the game, or print and end with a status.
struct StartDecision {
    bool run = false;
    int status = 0;
    std::string out;  // for stdout
    std::string err;  // for stderr
};

// The command line of a desktop game: --help and --version print and end without a display;
// an unknown option or argument ends with status 2 and the usage on stderr; with no display to
// open a window on, one line says so and the status is 1. The toolkit's own -platform NAME,
// -display NAME and -session ID are let through to it. args are the arguments after the
// program's name.
StartDecision DecideStart(const std::vector<std::string>& args, const StartEnvironment& env,
                          const std::string& version);

}  // namespace quorvane
