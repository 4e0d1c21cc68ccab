#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "hardware/hardware_search.h"
#include "hardware/operations.h"
#include "hardware/search_status_text.h"

namespace movrant::cli {

// The window's "Hardware suchen" without a window: USB, then COM1 to COM50,
// and the status-bar text of what was found.
int CmdSearch(const Args& args) {
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else {
            PrintError("Unbekannte Option: " + a);
            return 2;
        }
    }
    PrepareHardwareAccess();
    ReportPortMapProblems();
    const hw::DeviceKind kind = hw::SearchHardware();
    if (json) {
        PrintUtf8Line("{\"DeviceKind\": " + std::to_string(kind) + ", \"ComPort\": " +
                      std::to_string(hw::CurrentComPort()) + "}");
    } else {
        PrintLine(hw::SearchStatusText(kind));
    }
    return 0;
}

}  // namespace movrant::cli
