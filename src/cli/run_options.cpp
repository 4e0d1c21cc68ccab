/*
 * Parses the arguments of "movrant-cli run": one program file and the board, delay, step-limit and
 * clock options, refusing the whole call at the first bad value, an unknown option or a second
 * file.
 */
#include "cli/run_options.h"

#include <string_view>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"

namespace movrant::cli {
namespace {

// At most 3600000 ms, one hour, which also fits the int32 delay field.
constexpr WholeNumberRange kDelayRange{"Schrittpause", 0, 3600000, "Millisekunden"};
constexpr WholeNumberRange kStepsRange{"Schrittzahl", 1, std::nullopt};

}  // namespace

std::optional<RunOptions> ParseRunOptions(const Args& args) {
    RunOptions options;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        // IsSwitch matches the name without a value; the conditional picks which flag is set.
        if (scanner.IsSwitch("--trace-io") || scanner.IsSwitch("--virtual-clock")) {
            (name == "--trace-io" ? options.traceIo : options.virtualClock) = true;
        } else if (name == "--board") {
            const std::optional<std::string> board = scanner.Value();
            if (!board) return std::nullopt;
            options.board = *board == "0" ? "sim" : *board;
        } else if (name == "--delay") {
            const std::optional<std::string> text = scanner.Value();
            // A missing value yields nothing, so the call is refused.
            const std::optional<std::int64_t> ms = text ? WholeNumberIn(*text, kDelayRange) : std::nullopt;
            if (!ms) return std::nullopt;
            options.delayMs = static_cast<std::int32_t>(*ms);
        } else if (name == "--max-steps") {
            const std::optional<std::string> text = scanner.Value();
            const std::optional<std::int64_t> n = text ? WholeNumberIn(*text, kStepsRange) : std::nullopt;
            if (!n) return std::nullopt;
            options.maxSteps = static_cast<std::uint64_t>(*n);
        } else if (name.starts_with("--") || !options.file.empty()) {
            scanner.RefuseUnknown();
            return std::nullopt;
        } else {
            // The first bare argument is the program file.
            options.file = name;
        }
    }
    // Reached also when no arguments were given at all.
    if (options.file.empty()) {
        PrintError("Aufruf: movrant-cli run DATEI [--board B] [--delay MS] [--max-steps N] [--trace-io] [--virtual-clock]");
        return std::nullopt;
    }
    if (!VirtualClockFitsBoard(options.virtualClock, options.board)) return std::nullopt;
    return options;
}

}  // namespace movrant::cli
