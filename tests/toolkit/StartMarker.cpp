// Started by the program-start tests, which cannot pass it anything: it leaves a note beside
// itself, "<own path>.ran", saying how it was called and by whom.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path note = self;
    note += ".ran";
    std::filesystem::path partial = self;
    partial += ".part";
    {
        std::ofstream out(partial);
        out << argc << '\n' << getppid() << '\n' << (argc > 0 ? argv[0] : "") << '\n';
    }
    // Readers never see half a note.
    std::filesystem::rename(partial, note);
    return 0;
}
