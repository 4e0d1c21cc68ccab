/*
 * Runs the hardware search from the command line and prints what it found: either the status-bar
 * text, or one JSON line with the device kind as a number and the COM port in use. All arguments
 * are checked before the search starts, so a bad argument searches nothing. Problems with the port
 * map are reported first.
 */
#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/operations.h"

namespace movrant::cli {
namespace {

constexpr const char* kSearchHelp =
    "Aufruf: movrant-cli search [--json]\n"
    "Sucht die Hardware wie \"Hardware suchen\" im Fenster: USB, dann COM1 bis COM50.\n"
    "  --json       als eine Zeile JSON ausgeben\n"
    "  -h, --help   diese Hilfe\n";

}  // namespace

// The window's "Hardware suchen" without a window: USB, then COM1 to COM50,
// and the status-bar text of what was found.
int CmdSearch(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kSearchHelp);
    bool json = false;
    // This command does not use OptionScanner, so only the exact argument "--json" is taken;
    // "--json=1" or any other word is refused with status 2.
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else {
            PrintError("Unbekannte Option: " + a);
            return kExitRefused;
        }
    }
    ReportPortMapProblems();
    const hw::DeviceKind kind = hw::SearchHardware();
    if (json) {
        // The device kind goes out through std::to_string, so scripts get its numeric value rather
        // than a name.
        PrintUtf8Line("{\"DeviceKind\": " + std::to_string(kind) + ", \"ComPort\": " +
                      std::to_string(hw::CurrentComPort()) + "}");
    } else {
        PrintLine(hw::SearchStatusText(kind));
    }
    return kExitOk;
}

}  // namespace movrant::cli
