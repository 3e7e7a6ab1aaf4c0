#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// What /proc says about a running process.
namespace procstats {

struct Memory {
    long rssKb = -1;  // VmRSS
    long hwmKb = -1;  // VmHWM, the peak of VmRSS so far
};

struct Cpu {
    // Sum of the first schedstat field over the live threads: ns on a CPU.
    std::uint64_t onCpuNs = 0;
    // utime + stime of the whole process, in clock ticks (includes dead threads).
    std::uint64_t ticks = 0;
    // Voluntary and involuntary context switches over the live threads: each
    // wake-up of an idle thread adds at least one.
    std::uint64_t switches = 0;
    int threads = 0;
};

Memory memory(pid_t pid);
Cpu cpu(pid_t pid);
// ns on a CPU of the main thread alone.
std::uint64_t mainThreadOnCpuNs(pid_t pid);
// Names of the live threads, comma separated (from /proc/PID/task/*/comm).
std::string threadNames(pid_t pid);

}  // namespace procstats
