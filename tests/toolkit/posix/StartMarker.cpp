// Started by the program-start tests, which cannot pass it anything: it leaves a note beside
// itself, "<own path>.ran", saying how it was called, by whom, which descriptors it was handed,
// and which signals it found blocked and ignored.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The descriptors open on arrival, as "0 1 2".
std::string OpenDescriptors() {
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return "?";
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        int fd = std::atoi(entry->d_name);
        if (fd == dirfd(dir)) continue;
        if (!list.empty()) list += ' ';
        list += entry->d_name;
    }
    closedir(dir);
    return list;
}

// The kernel's masks of blocked and ignored signals, as "SigBlk SigIgn" in hex.
std::string SignalMasks() {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string blocked = "?";
    std::string ignored = "?";
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(line.find_first_not_of(" \t", 7));
        if (line.rfind("SigIgn:", 0) == 0) ignored = line.substr(line.find_first_not_of(" \t", 7));
    }
    return blocked + ' ' + ignored;
}

}  // namespace

int main(int argc, char** argv) {
    std::string descriptors = OpenDescriptors();
    std::string signals = SignalMasks();
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path note = self;
    note += ".ran";
    std::filesystem::path partial = self;
    partial += ".part";
    {
        std::ofstream out(partial);
        out << argc << '\n'
            << getppid() << '\n'
            << (argc > 0 ? argv[0] : "") << '\n'
            << descriptors << '\n'
            << signals << '\n';
    }
    // Readers never see half a note.
    std::filesystem::rename(partial, note);
    return 0;
}
