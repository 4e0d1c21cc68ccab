#pragma once
// The memory of this test process as the kernel counts it (/proc/self/status),
// for tests that show a cost stays bounded on real input.
#include <malloc.h>

#include <fstream>
#include <string>

namespace movrant::test {

// A field of /proc/self/status given in kB ("VmRSS", "VmHWM"), in bytes; 0 if missing.
inline long long ProcessStatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

inline long long ResidentBytes() { return ProcessStatusBytes("VmRSS"); }

// The peak since the last ResetPeakResident(), or since the start.
inline long long PeakResidentBytes() { return ProcessStatusBytes("VmHWM"); }

// Starts a new peak at the present size (Linux 4.0 and later). False when the
// kernel refuses, so a test can tell a meaningless peak from a good one.
// Memory the allocator holds free is given back first, so what is measured
// afterwards must really be fetched.
inline bool ResetPeakResident() {
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear) && PeakResidentBytes() <= ResidentBytes() + 64 * 1024;
}

}  // namespace movrant::test
