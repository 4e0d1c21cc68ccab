/*
 * Lists the serial device behind each COM number, taken from MOVRANT_PORTS or found by a search,
 * as "COMn=device" lines on standard output. Headings and empty-map notices go to stderr. The
 * command takes no options beyond help.
 */
#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/option_scanner.h"
#include "common/shown_path.h"
#include "hardware/serial/port_map.h"

namespace movrant::cli {
namespace {

constexpr const char* kPortsHelp =
    "Aufruf: movrant-cli ports\n"
    "Zeigt, welches serielle Gerät jede COM-Nummer ist (aus MOVRANT_PORTS oder gefunden).\n"
    "  -h, --help   diese Hilfe\n";

}  // namespace

// Which device each COM number stands for, one "COMn=device" line each, in
// the syntax MOVRANT_PORTS takes.
int CmdPorts(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kPortsHelp);
    // Any argument left after the help check is refused, since the command takes no options.
    if (OptionScanner scanner(args); scanner.Next()) {
        scanner.RefuseUnknown();
        return kExitRefused;
    }
    ReportPortMapProblems();
    const hw::PortMap& map = hw::RefreshPortMap();
    const bool fromEnvironment = map.Origin() == hw::PortMap::Source::Environment;
    // An empty map is no error: a notice is printed and the status is still kExitOk.
    if (map.Entries().empty()) {
        PrintError(fromEnvironment ? "MOVRANT_PORTS nennt keine Schnittstelle."
                                   : "Keine seriellen Schnittstellen gefunden.");
        return kExitOk;
    }
    // The heading goes to stderr, so standard output holds only lines in the syntax MOVRANT_PORTS
    // accepts.
    PrintError(fromEnvironment ? "Zuordnung aus MOVRANT_PORTS:" : "Gefundene serielle Schnittstellen:");
    for (const hw::PortMap::Entry& e : map.Entries()) {
        PrintUtf8Line("COM" + std::to_string(e.number) + "=" + ShownPath(e.device));
    }
    return kExitOk;
}

}  // namespace movrant::cli
