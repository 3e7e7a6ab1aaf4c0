/*
 * Checks how a start-up log is turned into time per phase between the spawn and the map. The logs
 * are written inline, with times in nanoseconds, and go through parse(); flat() then makes the
 * phases comparable with a literal list in milliseconds. Well-formed logs are checked for their
 * sums, while each malformed one in the table must give no log at all.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PhaseLog.h"

namespace {

using Phases = std::vector<std::pair<std::string, double>>;

// Pairs compare with == and print in gtest's messages, so a mismatch shows names and times. The
// order of the phases counts too.
Phases flat(const std::vector<PhaseLog::Phase>& phases) {
    Phases out;
    for (const PhaseLog::Phase& p : phases) out.emplace_back(p.name, p.ms);
    return out;
}

std::optional<PhaseLog> parse(const std::string& text, std::uint64_t spawned,
                              std::uint64_t mapped) {
    std::istringstream in(text);
    return PhaseLog::parse(in, spawned, mapped);
}

constexpr std::uint64_t kMs = 1000000;

// Spawned at 100 ms, mapped at 160 ms.
TEST(PhaseLog, SplitsTheTimeToTheMapAmongThePhases) {
    const auto log = parse(
        "M 110000000 main\n"
        "M 112000000 fontconfig\n"
        "M 120000000 main\n"
        "M 125000000 fontconfig\n"
        "M 126000000 widgets, show\n"
        "M 150000000 event loop\n"
        // after the map: cut off, or left out altogether
        "M 170000000 PNG decoding\n"
        "M 171000000 event loop\n",
        100 * kMs, 160 * kMs);
    ASSERT_TRUE(log);
    // A phase runs until the next M line, and a name that comes back adds to its first entry:
    // fontconfig is 112 to 120 and 125 to 126, so 8 + 1 = 9. The five sums make up the whole 60
    // ms.
    EXPECT_EQ(flat(log->mainThread()), (Phases{{PhaseLog::kBeforeMain, 10},
                                               {"main", 7},
                                               {"fontconfig", 9},
                                               {"widgets, show", 24},
                                               {"event loop", 10}}));
    EXPECT_TRUE(log->otherThreads().empty());
    EXPECT_FALSE(log->truncated());
}

TEST(PhaseLog, KeepsOtherThreadsApartAndCutsThemToTheWindow) {
    const auto log = parse(
        "M 101000000 main\n"
        "T 7 101000000 113000000 fontconfig\n"
        "T 8 150000000 170000000 fontconfig\n"
        "T 7 165000000 166000000 D-Bus\n"
        "truncated\n",
        100 * kMs, 160 * kMs);
    ASSERT_TRUE(log);
    // Thread 7 gives 113 - 101 = 12 and thread 8, cut at 160, gives 10, summed by name over both
    // threads. The D-Bus call starts after the map and gets no entry.
    EXPECT_EQ(flat(log->otherThreads()), (Phases{{"fontconfig", 22}}));
    EXPECT_EQ(flat(log->mainThread()), (Phases{{PhaseLog::kBeforeMain, 1}, {"main", 59}}));
    EXPECT_TRUE(log->truncated());
}

struct BadLog {
    const char* why;
    const char* text;
};

// ctest's name for a case ends in this, instead of the bytes of its pointers.
std::ostream& operator<<(std::ostream& out, const BadLog& log) { return out << log.why; }

class RefusedPhaseLog : public testing::TestWithParam<BadLog> {};

TEST_P(RefusedPhaseLog, IsNotRead) {
    EXPECT_FALSE(parse(GetParam().text, 100 * kMs, 160 * kMs)) << GetParam().why;
}

// The case's name is its reason: "no phase name" is NoPhaseName, "thread's" Threads.
std::string NameOf(const testing::TestParamInfo<BadLog>& info) {
    // gtest wants case names that are unique and free of spaces and punctuation, so two reasons
    // must not differ in punctuation alone.
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.why; *c; ++c) {
        // std::isalnum is undefined for negative values, which a plain char can hold.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '\'') continue;
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(u) : u);
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, RefusedPhaseLog,
    testing::Values(BadLog{"the program never reached main()", ""},
                    BadLog{"another thread's call but no main()",
                           "T 7 101000000 102000000 fontconfig\n"},
                    BadLog{"time runs backwards", "M 110000000 main\nM 105000000 fontconfig\n"},
                    BadLog{"no phase name", "M 110000000\n"}, BadLog{"no number", "M x main\n"},
                    BadLog{"a call that ends before it starts",
                           "T 7 120000000 110000000 fontconfig\nM 110000000 main\n"},
                    BadLog{"an unknown line", "M 110000000 main\nX 1 2 3\n"}),
    NameOf);

}  // namespace
