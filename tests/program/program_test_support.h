#pragma once
// A scripted board, recording front-end services and a fixture that runs
// lines and programs against them on a hand-set clock.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "program/beeper.h"
#include "program/interpreter.h"
#include "program/interpreter_state.h"
#include "program/key_state_table.h"
#include "program/output_window.h"
#include "program/program_hardware.h"
#include "program/run_context.h"
#include "program/tracing_hardware.h"
#include "program/vector_program_list.h"

namespace movrant::test {

// Windows-1252 and control bytes as \xNN, so case names print as plain ASCII.
inline std::string Escaped(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// Inputs the test sets; outputs it can look at. The stopwatch is the hardware
// layer's, so it runs on the installed clock.
class FakeHardware final : public ProgramHardware {
public:
    std::array<int, 5> analog{};  // channels 1..4
    int inputs = 0;
    int startButton = 0;
    int controlPortIn = 0;
    int outputs = 0;

    int ReadAnalog(int channel) override { return channel >= 1 && channel <= 4 ? analog[channel] : 0; }
    int ReadInputs() override { return inputs; }
    void WriteOutputs(int value) override { outputs = value; }
    int LastOutputs() override { return outputs; }
    void WriteAnalog(int, int) override {}
    void WriteControlPort(int) override {}
    int ReadControlPort() override { return controlPortIn; }
    int ReadStartButton() override { return startButton; }
    void StartStopwatch() override { hw::StartStopwatch(); }
    std::uint32_t StopwatchElapsed() override { return hw::StopwatchElapsed(); }
};

class RecordingOutput final : public OutputWindow {
public:
    std::vector<std::string> lines;
    int clears = 0;
    void AppendLine(std::string_view text) override { lines.emplace_back(text); }
    void Clear() override {
        lines.clear();
        ++clears;
    }
};

class CountingBeeper final : public Beeper {
public:
    int beeps = 0;
    void Beep() override { ++beeps; }
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : clockGuard_(clock) {
        ResetInterpreterState();
        hw::ResetHardwareState();
    }
    ~ProgramTest() override {
        ResetInterpreterState();
        hw::ResetHardwareState();
    }

    void SetProgram(std::vector<std::string> lines) { program.ReplaceLines(lines); }

    // Runs one line as the second line of a program, as if the run had come
    // to it, so the register and outputs keep what the test set.
    bool ExecuteLine(std::string line) {
        SetProgram({"PROGRAMM", std::move(line)});
        Interp().CurrentLine = 1;
        Interp().MarkedLine = 1;
        return ExecuteStep(context);
    }

    // Runs the program from `startLine` (0: a new run) for at most `maxSteps`
    // steps; returns the lines executed in order (steps that only polled a
    // wait are left out). `ended` tells whether the run ended.
    std::vector<int> RunFor(int maxSteps, int startLine = 0, bool* ended = nullptr) {
        std::vector<int> executed;
        ResetRunPosition(startLine);
        for (int step = 0; step < maxSteps; ++step) {
            const bool waiting = Interp().WaitLengthMs != 0;
            const int line = Interp().CurrentLine;
            const bool goesOn = ExecuteStep(context);
            if (!waiting) executed.push_back(line);
            if (!goesOn) {
                if (ended) *ended = true;
                return executed;
            }
        }
        if (ended) *ended = false;
        return executed;
    }

    // The same for a program that must end within `maxSteps` steps.
    std::vector<int> Run(int maxSteps = 10000, int startLine = 0) {
        bool ended = false;
        std::vector<int> executed = RunFor(maxSteps, startLine, &ended);
        if (!ended) ADD_FAILURE() << "program still running after " << maxSteps << " steps";
        return executed;
    }

    hw::ManualClock clock{0};
    FakeHardware board;
    std::vector<std::string> io;  // the board traffic, one line per operation
    TracingHardware hardware{board, [this](std::string_view line) { io.emplace_back(line); }};
    VectorProgramList program;
    RecordingOutput output;
    CountingBeeper beeper;
    KeyStateTable keys;
    RunContext context{program, output, hardware, keys, beeper, ','};

private:
    hw::ScopedClock clockGuard_;
};

}  // namespace movrant::test
