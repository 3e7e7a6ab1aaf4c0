// main() for the native GoogleTest programs. It keeps GoogleTest's premature-exit file itself,
// so that only the process that started the tests can say they ended: a forked copy that went
// on through them in its place must leave the file, or the run would pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* given = std::getenv("TEST_PREMATURE_EXIT_FILE");
    const std::string exitFile = given ? given : "";
    // Nor must GoogleTest remove it, in whichever process.
    unsetenv("TEST_PREMATURE_EXIT_FILE");
    if (!exitFile.empty()) {
        if (std::FILE* file = std::fopen(exitFile.c_str(), "w")) std::fclose(file);
    }
    const pid_t starter = getpid();
    int result = RUN_ALL_TESTS();
    if (!exitFile.empty() && getpid() == starter) std::remove(exitFile.c_str());
    return result;
}
