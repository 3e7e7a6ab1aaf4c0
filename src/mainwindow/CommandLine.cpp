#include "CommandLine.h"

#include <string_view>

namespace quorvane {

namespace {

constexpr std::string_view kUsage =
    "Usage: quorvane [OPTION]...\n"
    "A small game of luck with a Japanese interface: nine picture cells, one skull.\n"
    "\n"
    "  -h, --help          show this help and exit\n"
    "  -V, --version       show the version and exit\n"
    "  -platform NAME      use the Qt platform plugin NAME, such as xcb or wayland\n"
    "  -display NAME       use the X display NAME\n"
    "\n"
    "The game opens its window on the X11 display named by DISPLAY or the Wayland display\n"
    "named by WAYLAND_DISPLAY.\n";

// Qt reads its options with one dash or two. -session is how a desktop's session manager
// starts a program again at the next login.
std::string_view QtOption(std::string_view arg) {
    if (arg.starts_with("--")) arg.remove_prefix(1);
    return arg == "-platform" || arg == "-display" || arg == "-session" ? arg : std::string_view{};
}

// X11 and Wayland need a display server; other platforms (offscreen, VNC, a framebuffer) do not.
bool NeedsDisplayServer(std::string_view platforms) {
    if (platforms.empty()) return true;
    // A list such as "wayland;xcb" is tried in turn: it needs one if every entry does.
    while (!platforms.empty()) {
        const auto end = platforms.find(';');
        const std::string_view name = platforms.substr(0, end);
        if (!name.starts_with("xcb") && !name.starts_with("wayland")) return false;
        if (end == std::string_view::npos) break;
        platforms.remove_prefix(end + 1);
    }
    return true;
}

StartDecision Misuse(const std::string& line) {
    return {false, 2, {}, "quorvane: " + line + "\n" + std::string(kUsage)};
}

}  // namespace

StartDecision DecideStart(const std::vector<std::string>& args, const StartEnvironment& env,
                          const std::string& version) {
    std::string platform = env.platform;
    bool displayNamed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") return {false, 0, std::string(kUsage), {}};
        if (arg == "-V" || arg == "--version") return {false, 0, "quorvane " + version + "\n", {}};
        if (const std::string_view option = QtOption(arg); !option.empty()) {
            if (i + 1 == args.size() || args[i + 1].empty())
                return Misuse("option '" + arg + "' needs a value");
            if (option == "-platform") platform = args[i + 1];
            if (option == "-display") displayNamed = true;
            ++i;
            continue;
        }
        if (arg.starts_with('-')) return Misuse("unknown option '" + arg + "'");
        return Misuse("unexpected argument '" + arg + "'");
    }
    const bool display = displayNamed || !env.display.empty() || !env.waylandDisplay.empty() ||
                         !env.waylandSocket.empty();
    if (!display && NeedsDisplayServer(platform))
        return {false, 1, {}, "quorvane: no display: set DISPLAY or WAYLAND_DISPLAY\n"};
    return {true, 0, {}, {}};
}

}  // namespace quorvane
