// movrant-cli run: a control program in the terminal, loaded by the same
// reading procedure and executed by the same interpreter as in the window.
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/text_codec.h"
#include "hardware/clock.h"
#include "program/beeper.h"
#include "program/interpreter.h"
#include "program/interpreter_state.h"
#include "program/key_state_table.h"
#include "program/output_window.h"
#include "program/program_file.h"
#include "program/program_hardware.h"
#include "program/run_context.h"
#include "program/tracing_hardware.h"
#include "program/vector_program_list.h"

namespace movrant::cli {
namespace {

constexpr const char* kUsage =
    "Aufruf: movrant-cli run DATEI [--board B] [--delay MS] [--max-steps N] [--trace-io] [--virtual-clock]";
constexpr int kRefused = 2;
constexpr int kStepLimit = 3;
constexpr int kRunFault = 1;
constexpr std::int64_t kMaxDelayMs = 3600000;

struct RunOptions {
    std::string file;
    std::int32_t delayMs = 0;
    std::uint64_t maxSteps = 0;  // 0: no limit
    bool traceIo = false;
    // The clock moves on by the step delay (at least 1 ms) per step instead of
    // running in real time: waits pass at once and runs repeat exactly.
    bool virtualClock = false;
    std::string board = "sim";
};

std::string Quoted(std::string_view utf8) { return "\u201E" + std::string(utf8) + "\u201C"; }

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options as "--name value" or "--name=value". Prints the reason and returns
// nothing when the arguments are refused.
std::optional<RunOptions> ParseOptions(const Args& args) {
    RunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            PrintError("Die Option " + name + " braucht einen Wert.");
            return std::nullopt;
        };

        if (name == "--trace-io" || name == "--virtual-clock") {
            (name == "--trace-io" ? options.traceIo : options.virtualClock) = true;
        } else if (name == "--board") {
            const std::optional<std::string> board = value();
            if (!board) return std::nullopt;
            options.board = *board == "0" ? "sim" : *board;
        } else if (name == "--delay") {
            const std::optional<std::string> text = value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> ms = WholeNumber(*text);
            if (!ms || *ms < 0 || *ms > kMaxDelayMs) {
                PrintError("Ungültige Schrittpause " + Quoted(*text) + ": erlaubt sind 0 bis " +
                           std::to_string(kMaxDelayMs) + " Millisekunden.");
                return std::nullopt;
            }
            options.delayMs = static_cast<std::int32_t>(*ms);
        } else if (name == "--max-steps") {
            const std::optional<std::string> text = value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> n = WholeNumber(*text);
            if (!n || *n < 1) {
                PrintError("Ungültige Schrittzahl " + Quoted(*text) + ": erwartet wird eine ganze Zahl ab 1.");
                return std::nullopt;
            }
            options.maxSteps = static_cast<std::uint64_t>(*n);
        } else if (name.starts_with("--") || !options.file.empty()) {
            PrintError("Unbekannte Option: " + args[i]);
            return std::nullopt;
        } else {
            options.file = name;
        }
    }
    if (options.file.empty()) {
        PrintError(kUsage);
        return std::nullopt;
    }
    if (options.virtualClock && options.board != "sim") {
        // A board's byte pauses wait on the clock, which stands still here.
        PrintError("--virtual-clock geht nur mit der Simulation (--board sim).");
        return std::nullopt;
    }
    return options;
}

// ---- The terminal: keys without echo and without waiting for return --------

// Saved settings for the signal handlers, which may only use plain data.
termios gSavedTerminal{};
termios gRunTerminal{};
volatile sig_atomic_t gTerminalChanged = 0;

void RestoreTerminal() {
    if (gTerminalChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
}

// Ends the process the way the signal would, with the terminal restored.
void OnTerminatingSignal(int sig) {
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z: a stopped run leaves the shell a normal terminal; "fg" resumes raw.
void OnStop(int) {
    RestoreTerminal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
}

void OnContinue(int) {
    if (gTerminalChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gRunTerminal);
    signal(SIGTSTP, OnStop);
}

void Handle(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Non-canonical and non-echoing for the run, restored on every way out.
// Signals stay on, so Ctrl-C still ends the run.
class TerminalKeysMode {
public:
    TerminalKeysMode() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0) return;
        gRunTerminal = gSavedTerminal;
        gRunTerminal.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        gRunTerminal.c_cc[VMIN] = 0;
        gRunTerminal.c_cc[VTIME] = 0;
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) Handle(sig, OnTerminatingSignal);
        Handle(SIGTSTP, OnStop);
        Handle(SIGCONT, OnContinue);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &gRunTerminal) == 0) gTerminalChanged = 1;
    }
    ~TerminalKeysMode() {
        RestoreTerminal();
        gTerminalChanged = 0;
    }
    TerminalKeysMode(const TerminalKeysMode&) = delete;
    TerminalKeysMode& operator=(const TerminalKeysMode&) = delete;
};

// Each byte on standard input is one key press. Presses are handed to the key
// table one at a time, the next once the program has taken the last, so that
// bytes arriving together still count one by one.
class StdinKeys {
public:
    explicit StdinKeys(KeyStateTable& keys) : keys_(keys) {}

    void Poll() {
        while (open_) {
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            if (poll(&fd, 1, 0) <= 0) break;
            if (fd.revents & POLLNVAL) {
                open_ = false;
                break;
            }
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                open_ = n < 0 && errno == EINTR;
                break;
            }
            pending_ += static_cast<std::uint64_t>(n);
        }
        if (pending_ > 0 && keys_.State(kKeyCode) == 0) {
            keys_.KeyDown(kKeyCode);
            keys_.KeyUp(kKeyCode);
            --pending_;
        }
    }

private:
    static constexpr int kKeyCode = 32;  // every byte presses the space bar
    KeyStateTable& keys_;
    std::uint64_t pending_ = 0;
    bool open_ = true;
};

// ---- The front end's services ----------------------------------------------

// "Schreibe" lines in UTF-8; "Neues Blatt" as a line holding a form feed.
class StdoutWindow final : public OutputWindow {
public:
    void AppendLine(std::string_view text) override { PrintLine(text); }
    void Clear() override { PrintUtf8Line("\f"); }
};

class TerminalBell final : public Beeper {
public:
    void Beep() override {
        std::fputc('\a', stdout);
        std::fflush(stdout);
    }
};

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG), without changing the process locale.
char UserDecimalSeparator() {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = (radix && radix[0] == ',') ? ',' : '.';
    freelocale(locale);
    return separator;
}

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

// The statement as the user wrote it, without the indentation.
std::string StatementText(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

void ReportFault(const VectorProgramList& program) {
    const InterpreterState& s = Interp();
    std::string where = "Programm abgebrochen in Zeile " + std::to_string(s.FaultLine + 1);
    if (s.FaultLine >= 0 && s.FaultLine < program.Count()) {
        where += " (" + Quoted(Win1252ToUtf8(StatementText(program.Line(s.FaultLine)))) + ")";
    }
    PrintError(where + ": " + Win1252ToUtf8(RunFaultText(s.Fault)) + ".");
}

}  // namespace

int CmdRun(const Args& args) {
    // Line by line, so what a program wrote is out even if Ctrl-C ends it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const std::optional<RunOptions> options = ParseOptions(args);
    if (!options) return kRefused;
    VectorProgramList program;
    if (!LoadProgram(options->file, program)) return kRefused;
    PrepareHardwareAccess();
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
                       keys, bell, UserDecimalSeparator()};

    SetStepDelay(options->delayMs);
    SetMarkLines(false);  // nothing to mark without a list on screen

    TerminalKeysMode terminal;
    StdinKeys stdinKeys(keys);
    for (std::uint64_t steps = 1;; ++steps) {
        if (!ExecuteStep(context)) break;
        if (options->maxSteps != 0 && steps >= options->maxSteps) {
            PrintError("Nach " + std::to_string(steps) + " Schritten angehalten.");
            return kStepLimit;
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
        ReportFault(program);
        return kRunFault;
    }
    return 0;
}

}  // namespace movrant::cli
