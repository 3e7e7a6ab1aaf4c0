#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// One run's log from the preloaded phase shim, cut to the time from the spawn
// to the window's map: how long the main thread spent in each phase, and how
// long other threads spent in wrapped calls meanwhile.
class PhaseLog {
public:
    // What the main thread does before main(): the shim logs nothing for it.
    static constexpr const char* kBeforeMain = "exec, dynamic loader, library initialisers";

    struct Phase {
        std::string name;
        double ms = 0;
    };

    // Lines "M START_NS NAME" (from START_NS on, the main thread is in
    // NAME) and "T TID START_NS END_NS NAME" (a call on another thread).
    static std::optional<PhaseLog> parse(std::istream& in, std::uint64_t spawnedNs,
                                         std::uint64_t mappedNs);
    static std::optional<PhaseLog> read(const std::string& path, std::uint64_t spawnedNs,
                                        std::uint64_t mappedNs);

    // In order of first appearance; their sum is the time to the map.
    const std::vector<Phase>& mainThread() const { return main_; }
    const std::vector<Phase>& otherThreads() const { return other_; }
    // The shim ran out of room: the tail of the log is missing.
    bool truncated() const { return truncated_; }

private:
    static void add(std::vector<Phase>& phases, const std::string& name, double ms);

    std::vector<Phase> main_, other_;
    bool truncated_ = false;
};
