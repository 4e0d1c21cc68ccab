#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "hardware/port_map.h"

namespace movrant::cli {

// Which device each COM number stands for, one "COMn=device" line each, in
// the form MOVRANT_PORTS takes.
int CmdPorts(const Args& args) {
    if (!args.empty()) {
        PrintError("Unbekannte Option: " + args.front());
        return 2;
    }
    PrepareHardwareAccess();
    ReportPortMapProblems();
    const hw::PortMap& map = hw::RefreshPortMap();
    const bool fromEnvironment = map.Origin() == hw::PortMap::Source::Environment;
    if (map.Entries().empty()) {
        PrintError(fromEnvironment ? "MOVRANT_PORTS nennt keine Schnittstelle."
                                   : "Keine seriellen Schnittstellen gefunden.");
        return 0;
    }
    PrintError(fromEnvironment ? "Zuordnung aus MOVRANT_PORTS:" : "Gefundene serielle Schnittstellen:");
    for (const hw::PortMap::Entry& e : map.Entries()) {
        PrintUtf8Line("COM" + std::to_string(e.number) + "=" + e.device);
    }
    return 0;
}

}  // namespace movrant::cli
