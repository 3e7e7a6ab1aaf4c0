#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "SystemFileTest.h"
#include "SystemProgramStarter.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// A private folder that goes away after the test.
class TempFolder {
public:
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "qv-services-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// True while the test process has any child, a zombie included.
bool HasChildren() {
    int status = 0;
    pid_t pid = waitpid(-1, &status, WNOHANG);
    return !(pid < 0 && errno == ECHILD);
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms) {
    std::ofstream(path) << text;
    fs::permissions(path, perms);
}

// What the start marker noted about its start.
struct Note {
    int argc = 0;
    pid_t parent = 0;
    std::string argv0;
    std::set<int> descriptors;
    std::string blockedSignals;  // SigBlk and SigIgn, in hex
    std::string ignoredSignals;
};

// Waits, generously, for the note of the marker copied to `program`.
std::optional<Note> WaitForNote(const fs::path& program) {
    fs::path path = program;
    path += ".ran";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Note note;
    in >> note.argc >> note.parent;
    in.ignore();
    std::getline(in, note.argv0);
    std::string line;
    std::getline(in, line);
    std::istringstream fds(line);
    for (int fd = 0; fds >> fd;) note.descriptors.insert(fd);
    in >> note.blockedSignals >> note.ignoredSignals;
    return note;
}

class ProgramStarterTest : public testing::Test {
protected:
    TempFolder temp_;
    SystemProgramStarter starter_;
};

TEST_F(ProgramStarterTest, StartsTheProgramWithNothingPassedAndLeavesNoChild) {
    // Spaces and shell syntax in the path: only a shell would trip over them.
    fs::path folder = temp_.Path() / "a b; $(exit 1)";
    fs::create_directory(folder);
    fs::path program = folder / "start 'marker'";
    fs::copy_file(QV_START_MARKER, program);

    ASSERT_TRUE(starter_.Start(program.string()));
    EXPECT_FALSE(HasChildren());

    std::optional<Note> note = WaitForNote(program);
    ASSERT_TRUE(note) << "the program did not run";
    EXPECT_EQ(note->argc, 1);
    EXPECT_EQ(note->argv0, program.string());
    // Started through a short-lived go-between, so it is never our zombie.
    EXPECT_NE(note->parent, getpid());
}

TEST_F(ProgramStarterTest, HandsOnOnlyTheStandardDescriptors) {
    // Open without close-on-exec, one low and one far up.
    int low = open("/dev/null", O_RDONLY);
    ASSERT_GE(low, 3);
    int high = fcntl(low, F_DUPFD, 200);
    ASSERT_GE(high, 200);
    fs::path program = temp_.Path() / "marker";
    fs::copy_file(QV_START_MARKER, program);

    bool started = starter_.Start(program.string());
    close(low);
    close(high);
    ASSERT_TRUE(started);
    std::optional<Note> note = WaitForNote(program);
    ASSERT_TRUE(note) << "the program did not run";
    ASSERT_FALSE(note->descriptors.empty()) << "the program could not list its descriptors";
    for (int fd : note->descriptors) EXPECT_LT(fd, 3) << "descriptor " << fd << " was handed on";
}

// Blocks SIGUSR1 and SIGTERM and ignores SIGUSR2 while it lives, as a caller of Start() may.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        sigaddset(&blocked, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &blocked, &mask_);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGUSR2, &ignore, &usr2_);
    }
    ~SignalsHeld() {
        sigaction(SIGUSR2, &usr2_, nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t mask_;
    struct sigaction usr2_;
};

// A mask as /proc/<pid>/status shows it, without the signals from 32 up to SIGRTMIN: glibc keeps
// those for itself, and its posix_spawn leaves them ignored.
std::uint64_t ProgramSignals(const std::string& hex) {
    std::uint64_t mask = std::stoull(hex, nullptr, 16);
    for (int sig = 32; sig < SIGRTMIN; ++sig) mask &= ~(std::uint64_t{1} << (sig - 1));
    return mask;
}

TEST_F(ProgramStarterTest, HandsOnNoBlockedOrIgnoredSignals) {
    fs::path program = temp_.Path() / "marker";
    fs::copy_file(QV_START_MARKER, program);

    bool started = false;
    {
        SignalsHeld held;
        started = starter_.Start(program.string());
    }
    ASSERT_TRUE(started);
    std::optional<Note> note = WaitForNote(program);
    ASSERT_TRUE(note) << "the program did not run";
    EXPECT_EQ(ProgramSignals(note->blockedSignals), 0u) << "blocked: " << note->blockedSignals;
    EXPECT_EQ(ProgramSignals(note->ignoredSignals), 0u) << "ignored: " << note->ignoredSignals;
}

// Start() must come back in the process that called it, not in a copy made on the way; the
// copy's status is nobody's, so the caller's is what tells.
TEST_F(ProgramStarterTest, ReturnsInItsCaller) {
    fs::path program = temp_.Path() / "marker";
    fs::copy_file(QV_START_MARKER, program);

    EXPECT_EXIT(
        {
            const pid_t caller = getpid();
            const bool started = starter_.Start(program.string());
            _exit(getpid() == caller && started ? 42 : 1);
        },
        testing::ExitedWithCode(42), "")
        << "Start() did not return in its caller";
    // Its program ran all the same; it must be done before the folder goes.
    EXPECT_TRUE(WaitForNote(program));
}

struct FailCase {
    const char* name;
    const char* entry;  // made below the temp folder, or "" for none
    const char* text;   // file contents, or null for a folder
    fs::perms perms;
};

std::ostream& operator<<(std::ostream& out, const FailCase& c) { return out << c.name; }

const fs::perms kExec = fs::perms::owner_all;
const fs::perms kNoExec = fs::perms::owner_read | fs::perms::owner_write;

const FailCase kFailCases[] = {
    {"Missing", "", nullptr, kExec},
    {"Folder", "folder", nullptr, kExec},
    {"NotExecutable", "plain", "#!/bin/sh\nexit 0\n", kNoExec},
    // Without a "#!" line only a shell would run it.
    {"ScriptWithoutInterpreter", "bare", "touch ran\n", kExec},
};

class ProgramStarterFailTest : public testing::TestWithParam<FailCase> {
protected:
    TempFolder temp_;
    SystemProgramStarter starter_;
};

TEST_P(ProgramStarterFailTest, ReportsFailureAndLeavesNoChild) {
    const FailCase& c = GetParam();
    fs::path path = temp_.Path() / (*c.entry ? c.entry : "missing");
    if (*c.entry && c.text) WriteFile(path, c.text, c.perms);
    if (*c.entry && !c.text) fs::create_directory(path);

    EXPECT_FALSE(starter_.Start(path.string()));
    EXPECT_FALSE(HasChildren());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramStarterFailTest, testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Run from a folder that holds a program called "true" (also found on PATH), so any name that
// is looked up from the working folder or PATH would start something.
struct NameCase {
    const char* name;
    const char* path;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class ProgramStarterNameTest : public testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        fs::create_directory(temp_.Path() / "folder");
        fs::copy_file(QV_START_MARKER, temp_.Path() / "true");
        before_ = fs::current_path();
        fs::current_path(temp_.Path());
    }
    void TearDown() override { fs::current_path(before_); }

    TempFolder temp_;
    fs::path before_;
    SystemProgramStarter starter_;
};

TEST_P(ProgramStarterNameTest, OnlyFullPathsAreStarted) {
    EXPECT_FALSE(starter_.Start(GetParam().path));
    EXPECT_FALSE(HasChildren());
}

const NameCase kNameCases[] = {
    {"Empty", ""},
    {"BareName", "true"},
    {"FromHere", "./true"},
    {"ThroughFolder", "folder/../true"},
};

INSTANTIATE_TEST_SUITE_P(Names, ProgramStarterNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    const char* path;  // below the temp folder
    bool plain;
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

const FileCase kFileCases[] = {
    {"RegularFile", "MSINFO32.EXE", true},
    {"LinkToRegularFile", "link", true},
    {"FileInHiddenFolder", ".folder/file", true},
    {"Folder", "folder", false},
    {"FolderWithSlash", "folder/", false},
    {"Missing", "missing", false},
    {"HiddenFile", ".hidden", false},
    {"HiddenFileInFolder", "folder/.hidden", false},
    {"Fifo", "fifo", false},
};

class FileTestTest : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        const fs::path& t = temp_.Path();
        fs::create_directories(t / "folder");
        fs::create_directories(t / ".folder");
        WriteFile(t / "MSINFO32.EXE", "x", kNoExec);
        WriteFile(t / ".hidden", "x", kNoExec);
        WriteFile(t / "folder" / ".hidden", "x", kNoExec);
        WriteFile(t / ".folder" / "file", "x", kNoExec);
        fs::create_symlink(t / "MSINFO32.EXE", t / "link");
        ASSERT_EQ(mkfifo((t / "fifo").c_str(), 0600), 0);
    }

    TempFolder temp_;
};

TEST_P(FileTestTest, TellsPlainFiles) {
    SystemFileTest files;
    EXPECT_EQ(files.IsPlainFile((temp_.Path() / GetParam().path).string()), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileTestTest, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileTestEmptyTest, EmptyPathIsNoFile) { EXPECT_FALSE(SystemFileTest().IsPlainFile("")); }

}  // namespace
}  // namespace quorvane
