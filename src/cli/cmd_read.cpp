/*
 * Takes one reading from the selected board: the device kind, the digital inputs as one number,
 * and analog inputs A to D. The result is printed as one line of text or JSON. A reading below
 * zero counts as failed; the line is still printed, then the failed inputs are named on stderr and
 * the status becomes kExitFailure.
 */
#include <optional>
#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/option_scanner.h"
#include "hardware/operations.h"

namespace movrant::cli {
namespace {

constexpr const char* kReadHelp =
    "Aufruf: movrant-cli read [OPTIONEN]\n"
    "Eine Messung: die digitalen Eingänge und die analogen Eingänge A bis D.\n"
    "  --board B    sim (Vorgabe), search oder COMn (z. B. COM3)\n"
    "  --json       als eine Zeile JSON ausgeben\n"
    "  -h, --help   diese Hilfe\n";

}  // namespace

// One snapshot of the board in force (the simulation unless --board names
// another): the digital inputs and the four analogue inputs exactly as the
// layer returns them.
int CmdRead(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kReadHelp);
    bool json = false;
    std::string board = "sim";
    OptionScanner scanner(args);
    while (scanner.Next()) {
        if (scanner.IsSwitch("--json")) {
            json = true;
        } else if (scanner.Name() == "--board") {
            const std::optional<std::string> value = scanner.Value();
            if (!value) return kExitRefused;
            // "0" is accepted as another name for the simulation.
            board = *value == "0" ? "sim" : *value;
        } else {
            scanner.RefuseUnknown();
            return kExitRefused;
        }
    }
    // The board must be connected and answering before any reading. The status of whichever check
    // fails is returned unchanged.
    if (const int status = ConnectBoard(board); status != kExitOk) return status;
    if (const int status = RequireBoardAnswer(); status != kExitOk) return status;
    const int kind = hw::CurrentDeviceKind();
    const int inputs = hw::ReadInputs();
    int analog[4];
    // Channels are numbered 1 to 4 for A to D and stored at index ch-1.
    for (int ch = 1; ch <= 4; ++ch) analog[ch - 1] = hw::ReadAnalog(ch);

    const char names[] = "ABCD";
    std::string line;
    if (json) {
        // Example: {"DeviceKind": 1, "Inputs": 5, "Analog": [10, 20, 30, 40]}.
        line = "{\"DeviceKind\": " + std::to_string(kind) + ", \"Inputs\": " + std::to_string(inputs) + ", \"Analog\": [";
        for (int i = 0; i < 4; ++i) line += (i ? ", " : "") + std::to_string(analog[i]);
        line += "]}";
    } else {
        line = "Gerät " + std::to_string(kind) + ": Eingänge " + std::to_string(inputs);
        for (int i = 0; i < 4; ++i) line += std::string(", ") + names[i] + "-Eingang " + std::to_string(analog[i]);
    }
    PrintUtf8Line(line);

    // A failed reading shows as -1 in the line above; a script must not take
    // it for a measured value.
    std::string failed = inputs < 0 ? "Eingänge" : "";
    for (int i = 0; i < 4; ++i) {
        // Example: inputs -1 and input B -1 give "Eingänge, B-Eingang", while the other three
        // analog values pass.
        if (analog[i] < 0) failed += (failed.empty() ? "" : ", ") + std::string(1, names[i]) + "-Eingang";
    }
    if (failed.empty()) return kExitOk;
    PrintError("Die Hardware hat nicht jede Messung beantwortet; ohne Messwert (-1): " + failed + ".");
    return kExitFailure;
}

}  // namespace movrant::cli
