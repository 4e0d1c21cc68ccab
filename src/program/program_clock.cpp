#include "program/program_clock.h"

#include <cstdint>

#include "hardware/core/clock.h"
#include "program/interpreter_state.h"

namespace movrant {
namespace {

// Elapsed time in the counter's own 32-bit arithmetic: a clock that runs
// across the counter's wrap (every 49.7 days of uptime) still reads forward.
double ElapsedSeconds() {
    const auto start = static_cast<std::uint32_t>(Interp().ClockStart);
    return static_cast<double>(static_cast<std::uint32_t>(hw::MsClock() - start)) / 1000.0;
}

}  // namespace

void StartProgramClock() {
    InterpreterState& s = Interp();
    s.ClockStart = static_cast<double>(hw::MsClock());
    s.ClockRunning = true;
}

void StopProgramClock() {
    InterpreterState& s = Interp();
    s.ClockRunning = false;
    s.ClockValue = ElapsedSeconds();
}

double ProgramClockSeconds() {
    const InterpreterState& s = Interp();
    return s.ClockRunning ? ElapsedSeconds() : s.ClockValue;
}

}  // namespace movrant
