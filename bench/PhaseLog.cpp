/*
 * Turns the shim's text log into milliseconds per phase, cut to the span from spawn to map. read()
 * opens the file and hands it to parse(), where a main-thread line closes the phase open until
 * then, while a line for another thread carries both its ends. Times under one name add up, and a
 * malformed line rejects the whole log.
 */
#include "PhaseLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Comparing before subtracting keeps the unsigned difference from wrapping: 12 to 15, cut to a
// span ending at 10, gives 0.
double clippedMs(std::uint64_t from, std::uint64_t to, std::uint64_t lo, std::uint64_t hi) {
    from = std::max(from, lo);
    to = std::min(to, hi);
    return to > from ? static_cast<double>(to - from) / 1e6 : 0.0;
}

// Phase names contain spaces, so the name is all that is left of the line.
std::string rest(std::istringstream& line) {
    std::string name;
    std::getline(line >> std::ws, name);
    return name;
}

}  // namespace

void PhaseLog::add(std::vector<Phase>& phases, const std::string& name, double ms) {
    for (Phase& p : phases)
        if (p.name == name) {
            p.ms += ms;
            return;
        }
    phases.push_back({name, ms});
}

std::optional<PhaseLog> PhaseLog::parse(std::istream& in, std::uint64_t spawnedNs,
                                        std::uint64_t mappedNs) {
    PhaseLog log;
    std::string current = kBeforeMain;
    std::uint64_t since = spawnedNs;
    bool sawMain = false;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "M") {
            std::uint64_t start = 0;
            if (!(line >> start)) return std::nullopt;
            const std::string name = rest(line);
            // Starts must not run backwards, as each one ends the phase before it.
            if (name.empty() || start < since) return std::nullopt;
            add(log.main_, current, clippedMs(since, start, spawnedNs, mappedNs));
            current = name;
            since = start;
            sawMain = true;
        } else if (kind == "T") {
            long tid = 0;
            std::uint64_t start = 0, end = 0;
            if (!(line >> tid >> start >> end) || end < start) return std::nullopt;
            const std::string name = rest(line);
            if (name.empty()) return std::nullopt;
            const double ms = clippedMs(start, end, spawnedNs, mappedNs);
            if (ms > 0) add(log.other_, name, ms);
        } else if (kind == "truncated") {
            log.truncated_ = true;
        } else if (!kind.empty()) {
            return std::nullopt;
        }
    }
    if (!sawMain) return std::nullopt;
    // No line closes the last phase; it lasts until the map.
    add(log.main_, current, clippedMs(since, mappedNs, spawnedNs, mappedNs));
    // A phase that began only after the map took no part in the start.
    std::erase_if(log.main_, [](const Phase& p) { return p.ms <= 0; });
    return log;
}

std::optional<PhaseLog> PhaseLog::read(const std::string& path, std::uint64_t spawnedNs,
                                       std::uint64_t mappedNs) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    return parse(in, spawnedNs, mappedNs);
}
