#pragma once
// The interpreter's one process-wide record: where a run stands, the number
// register, the program clock, a pending wait and the block stacks. Touched on
// the UI thread only, except StepDelayMs, which the runner's pacing thread reads.
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace movrant {

// Why a run was ended by the interpreter itself rather than by "ENDE." or the
// last line. The front ends may tell the user; the run simply stops either way.
enum class RunFault : std::uint8_t {
    kNone,
    kBisWithoutLoop,  // a "Bis" line while no "Wiederhole" is open
    kTooManyLoops,    // a 101st loop opened while 100 are open
    kTooManyIfs,      // a 101st "Wenn" opened while 100 are open
};

// Everything a fresh run state resets by plain assignment. A field added
// here is reset with the rest; only the step delay, which another thread
// reads, stays outside in InterpreterState.
struct InterpreterFields {
    static constexpr int kMaxOpenLoops = 100;  // loop table entries 0..99
    static constexpr int kMaxOpenIfs = 100;    // if table entries 1..100

    std::int32_t CurrentLine = 0;
    std::int32_t MarkedLine = 0;
    std::int32_t NumberRegister = 0;
    bool ClockRunning = false;
    double ClockStart = 0;    // milliseconds
    double ClockValue = 0.0;  // seconds
    std::int32_t WaitLengthMs = 0;
    std::int32_t LoopTop = 0;
    std::array<std::int32_t, 101> LoopStart{};
    std::array<std::int32_t, 100> LoopPasses{};
    std::int32_t IfTop = 0;
    std::array<bool, 101> IfResult{};
    std::array<std::int32_t, 101> IfDepth{};
    bool MarkLines = true;

    // Set when the interpreter ends a run on a malformed block structure;
    // cleared when a run starts at line 0. FaultLine is the line that did it.
    RunFault Fault = RunFault::kNone;
    std::int32_t FaultLine = 0;

    friend bool operator==(const InterpreterFields&, const InterpreterFields&) = default;
};

struct InterpreterState : InterpreterFields {
    static constexpr std::int32_t kInitialStepDelayMs = 500;
    std::atomic<std::int32_t> StepDelayMs{kInitialStepDelayMs};
};

InterpreterState& Interp();

void ResetRunPosition(std::int32_t line);
void SetStepDelay(std::int32_t milliseconds);
void SetMarkLines(bool flag);

// Pass count of the innermost open loop ("Durchläufe"); 0 while none is open.
std::int32_t InnermostLoopPasses();

// Back to the program-start values (tests only; the program never does this).
void ResetInterpreterState();

// German description of a fault, Windows-1252, empty for kNone.
std::string_view RunFaultText(RunFault fault);

}  // namespace movrant
