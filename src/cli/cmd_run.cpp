// movrant-cli run: a control program in the terminal, loaded by the same
// reading procedure and executed by the same interpreter as in the window.
// This file holds the run loop; the options, the terminal mode, the key
// input and the terminal's services each have a file of their own.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/run_options.h"
#include "cli/locale_separator.h"
#include "cli/run_services.h"
#include "cli/stdin_keys.h"
#include "cli/terminal_keys_mode.h"
#include "common/text_codec.h"
#include "hardware/core/clock.h"
#include "program/interpreter.h"
#include "program/interpreter_state.h"
#include "program/key_state_table.h"
#include "program/program_file.h"
#include "program/program_hardware.h"
#include "program/run_context.h"
#include "program/run_fault_report.h"
#include "program/tracing_hardware.h"
#include "program/vector_program_list.h"

namespace movrant::cli {
namespace {

bool LoadProgram(const std::string& path, VectorProgramList& program) {
    std::string systemError;
    const ProgramFileStatus status = LoadProgramFile(path, program, &systemError);
    switch (status) {
    case ProgramFileStatus::kTaken:
        return true;
    case ProgramFileStatus::kNotAProgram:
        PrintError(Quoted(path) + " ist keine Programmdatei: die erste Zeile beginnt nicht mit \u201E[Tu\u201C.");
        break;
    case ProgramFileStatus::kNoProgramLine:
        PrintError(Quoted(path) + " enthält keine Zeile \u201EPROGRAMM\u201C.");
        break;
    case ProgramFileStatus::kCannotRead:
        PrintError(Quoted(path) + " kann nicht gelesen werden: " + systemError);
        break;
    case ProgramFileStatus::kNotAFile:
    case ProgramFileStatus::kTooLarge:
        PrintError(Quoted(path) + " " + Win1252ToUtf8(ProgramFileRefusalText(status)));
        break;
    }
    return false;
}

}  // namespace

int CmdRun(const Args& args) {
    // Line by line, so what a program wrote is out even if Ctrl-C ends it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (AsksForHelp(args)) return PrintHelp(kRunHelp);
    const std::optional<RunOptions> options = ParseRunOptions(args);
    if (!options) return kExitRefused;
    VectorProgramList program;
    if (!LoadProgram(options->file, program)) return kExitRefused;
    if (const int status = ConnectBoard(options->board); status != kExitOk) return status;

    hw::ManualClock virtualClock(0);
    std::optional<hw::ScopedClock> clockGuard;
    if (options->virtualClock) clockGuard.emplace(virtualClock);

    TracingHardware tracing(LayerHardware(), [](std::string_view line) {
        std::string text(line);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), stderr);
    });
    StdoutWindow output;
    TerminalBell bell;
    KeyStateTable keys;
    RunContext context{program, output, options->traceIo ? static_cast<ProgramHardware&>(tracing) : LayerHardware(),
                       keys, bell, LocaleDecimalSeparator()};

    SetStepDelay(options->delayMs);
    SetMarkLines(false);  // nothing to mark without a list on screen

    TerminalKeysMode terminal;
    StdinKeys stdinKeys(keys);
    for (std::uint64_t steps = 1;; ++steps) {
        if (!ExecuteStep(context)) break;
        if (options->maxSteps != 0 && steps >= options->maxSteps) {
            PrintError("Nach " + std::to_string(steps) + " Schritten angehalten.");
            return kExitStepLimit;
        }
        stdinKeys.Poll();
        const std::int32_t delay = Interp().StepDelayMs.load(std::memory_order_relaxed);
        if (options->virtualClock) {
            virtualClock.Advance(static_cast<std::uint32_t>(delay > 0 ? delay : 1));
        } else if (delay > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        } else if (Interp().WaitLengthMs != 0) {
            // A "Warte" at full speed: poll it gently instead of spinning a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (Interp().Fault != RunFault::kNone) {
        PrintError(Win1252ToUtf8(RunFaultReport(program)));
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace movrant::cli
