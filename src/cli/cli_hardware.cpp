#include "cli/cli_hardware.h"

#include <optional>

#include "cli/arduino_wait.h"
#include "cli/cli_output.h"
#include "common/text_codec.h"
#include "hardware/hardware_search.h"
#include "hardware/hardware_ui.h"
#include "hardware/mode_text.h"
#include "hardware/operations.h"
#include "hardware/port_map.h"
#include "hardware/qt_serial_port.h"
#include "hardware/search_status_text.h"
#include "hardware/serial_probes.h"

namespace movrant::cli {
namespace {

class CommandLineUi final : public hw::HardwareUi {
public:
    bool ctrlDown() override { return false; }
    bool confirm(const std::string&, const std::string&) override { return true; }
    // Nobody closes the box: the time an Arduino needs after its port opened
    // passes instead (--arduino-wait).
    void inform(const std::string& text) override {
        PrintError(Win1252ToUtf8(text));
        WaitForArduino();
    }
};

}  // namespace

void PrepareHardwareAccess() {
    static CommandLineUi ui;
    hw::InstallQtSerialBackend();
    hw::InstallHardwareUi(&ui);
}

bool ApplyBoardOption(const std::string& value) {
    if (value == "sim") return true;
    if (value == "search") {
        PrepareHardwareAccess();
        PrintError(Win1252ToUtf8(hw::SearchStatusText(hw::SearchHardware())));
        return true;
    }
    if (const std::optional<int> port = hw::ComNumberOf(value); port && *port > 0) {
        PrepareHardwareAccess();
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
