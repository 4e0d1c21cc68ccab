#pragma once
// The doctor's helper programs (movrant-usb8ioadd-check), started as fresh
// processes: never a fork of this program, whose other threads may hold locks
// (the loader's, the allocator's) that a forked child would wait on for ever.
// The helper's standard output is collected within a time limit; a helper
// that overruns it is killed.
#include <optional>
#include <string>
#include <vector>

namespace movrant::hw {

// Where the helper `name` lives: in the package's folder for helpers beside
// the running program (bin/../libexec/movrant when installed), or else in
// this build folder. Nothing when it is in neither.
std::optional<std::string> FindHelper(const std::string& name);

struct HelperRun {
    int startError = 0;     // errno of a start that failed; 0 when it started
    std::string output;     // its standard output, as far as it got
    bool timedOut = false;  // killed at the time limit
    int waitStatus = 0;     // as waitpid() gives it
};

HelperRun RunHelper(const std::string& program, const std::vector<std::string>& args, int timeoutMs);

}  // namespace movrant::hw
