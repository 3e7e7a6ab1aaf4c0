// Started by the program-start tests, which cannot pass it anything: it leaves a note beside
// itself, "<own path>.ran", saying how it was called, by whom, and which descriptors it was
// handed.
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

}  // namespace

int main(int argc, char** argv) {
    std::string descriptors = OpenDescriptors();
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
            << descriptors << '\n';
    }
    // Readers never see half a note.
    std::filesystem::rename(partial, note);
    return 0;
}
