/*
 * Reads process figures from /proc as text and caches nothing, so each call opens the files again.
 * taskDirs() lists a process's threads; cpu() and threadNames() walk that list and skip a thread
 * whose file can't be read. statusField() picks one number out of a status file, for memory() and
 * for the switch counts. A process that has gone gives -1 for memory, zeros for times and an empty
 * name list.
 */
#include "ProcStats.h"

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace procstats {

namespace {

std::string base(pid_t pid) { return "/proc/" + std::to_string(pid); }

std::vector<std::string> taskDirs(pid_t pid) {
    std::vector<std::string> dirs;
    const std::string root = base(pid) + "/task";
    if (DIR* d = opendir(root.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') dirs.push_back(root + "/" + e->d_name);
        closedir(d);
    }
    return dirs;
}

// The key must start the line and be followed by a colon, so "voluntary_ctxt_switches" can't match
// the "nonvoluntary" line. stol skips the blanks and stops at the unit: "VmRSS:   5120 kB" gives
// 5120. An unreadable file or absent key gives -1.
long statusField(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
            line[key.size()] == ':')
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

}  // namespace

Memory memory(pid_t pid) {
    const std::string path = base(pid) + "/status";
    return {statusField(path, "VmRSS"), statusField(path, "VmHWM")};
}

Cpu cpu(pid_t pid) {
    Cpu c;
    for (const std::string& dir : taskDirs(pid)) {
        std::ifstream sched(dir + "/schedstat");
        std::uint64_t ns = 0;
        if (!(sched >> ns)) continue;  // the thread ended meanwhile
        c.onCpuNs += ns;
        const long vol = statusField(dir + "/status", "voluntary_ctxt_switches");
        const long invol = statusField(dir + "/status", "nonvoluntary_ctxt_switches");
        // A -1 from statusField() would wrap to a huge count in the cast.
        if (vol > 0) c.switches += static_cast<std::uint64_t>(vol);
        if (invol > 0) c.switches += static_cast<std::uint64_t>(invol);
        ++c.threads;
    }
    // Fields 14 and 15 of stat; the command name (2) may hold spaces, so count from ')'.
    std::ifstream statFile(base(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close != std::string::npos) {
        // Skips ")" and the space after it, so the first word read is field 3.
        std::istringstream rest(all.substr(close + 2));
        std::string field;
        for (int n = 3; n <= 15 && rest >> field; ++n)
            if (n == 14 || n == 15) c.ticks += std::stoull(field);
    }
    return c;
}

std::uint64_t mainThreadOnCpuNs(pid_t pid) {
    std::ifstream sched(base(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    std::uint64_t ns = 0;
    sched >> ns;
    return ns;
}

std::string threadNames(pid_t pid) {
    std::string names;
    for (const std::string& dir : taskDirs(pid)) {
        std::ifstream comm(dir + "/comm");
        std::string name;
        if (!std::getline(comm, name)) continue;
        if (!names.empty()) names += ",";
        names += name;
    }
    return names;
}

}  // namespace procstats
