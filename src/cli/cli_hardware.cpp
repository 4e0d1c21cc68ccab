#include "cli/cli_hardware.h"

#include <optional>

#include "cli/cli_output.h"
#include "common/text_codec.h"
#include "hardware/hardware_search.h"
#include "hardware/mode_text.h"
#include "hardware/operations.h"
#include "hardware/port_map.h"
#include "hardware/search_status_text.h"
#include "hardware/serial_probes.h"

namespace movrant::cli {

bool ApplyBoardOption(const std::string& value) {
    if (value == "sim") return true;
    if (value == "search") {
        PrintError(Win1252ToUtf8(hw::SearchStatusText(hw::SearchHardware())));
        return true;
    }
    if (const std::optional<int> port = hw::ComNumberOf(value); port && *port > 0) {
        hw::RefreshPortMap();
        if (!hw::ProbeComPort(*port)) {
            hw::CloseHardware();
            PrintError("Keine Hardware an " + value + " gefunden, weiter mit der Simulation.");
            return true;
        }
        PrintError(Win1252ToUtf8(hw::SearchStatusText(hw::CurrentDeviceKind())));
        return true;
    }
    PrintError("Unbekannte Hardware \"" + value + "\": erlaubt sind sim, search oder COMn (z. B. COM3).");
    return false;
}

}  // namespace movrant::cli
