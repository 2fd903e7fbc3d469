#pragma once
// This process's memory, from /proc/self/status: resident now, and the
// peak resident so far.

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

struct Memory {
    long resident_kb = 0, peak_kb = 0;
};

inline Memory memory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::sscanf(line.c_str(), "VmRSS: %ld", &m.resident_kb);
        std::sscanf(line.c_str(), "VmHWM: %ld", &m.peak_kb);
    }
    return m;
}

}  // namespace bench
