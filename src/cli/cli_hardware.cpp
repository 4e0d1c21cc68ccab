/*
 * Connects the board chosen by --board and checks it before a command uses it. ConnectBoard
 * refreshes the port map, reports the port variable's problems, then searches or probes one COM
 * port, closing the hardware on failure. RequireBoardAnswer then polls a CompuLAB USB device until
 * it answers. Every message goes to stderr.
 */
#include "cli/cli_hardware.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "cli/cli_output.h"
#include "cli/exit_status.h"
#include "common/text_codec.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/boards/serial_probes.h"
#include "hardware/operations.h"
#include "hardware/serial/mode_text.h"
#include "hardware/serial/port_map.h"
#include "hardware/usb/compulab_usb.h"

namespace movrant::cli {
int ConnectBoard(const std::string& value) {
    // The simulation needs no port map and no probe.
    if (value == "sim") return kExitOk;
    const std::optional<int> port = hw::ComNumberOf(value);
    // "COM0" and any other value without a positive port number are refused; "search" passes here.
    if (value != "search" && !(port && *port > 0)) {
        PrintError("Unbekannte Hardware \"" + value + "\": erlaubt sind sim, search oder COMn (z. B. COM3).");
        return kExitRefused;
    }
    hw::RefreshPortMap();
    ReportPortMapProblems();
    // A search counts as found when it ends on anything but the simulation.
    const bool found = value == "search" ? hw::SearchHardware() != hw::kSimulation : hw::ProbeComPort(*port);
    if (!found) {
        hw::CloseHardware();
        PrintError(value == "search" ? std::string("Keine Hardware gefunden.") : "Keine Hardware an " + value + " gefunden.");
        PrintError("Die Simulation gibt es nur mit --board sim.");
        return kExitFailure;
    }
    PrintError(Win1252ToUtf8(hw::SearchStatusText(hw::CurrentDeviceKind())));
    return kExitOk;
}

int RequireBoardAnswer() {
    if (hw::CurrentDeviceKind() != hw::kCompuLabUsb) return kExitOk;
    // The loop asks kUsbBridgedBadReplies + 1 times, e.g. 4 asks when the constant is 3, the same
    // count the message reports.
    for (int ask = 0; ask <= hw::kUsbBridgedBadReplies; ++ask) {
        if (hw::CompuLabUsbAnswers()) return kExitOk;
    }
    hw::CloseHardware();
    PrintError("Die Hardware ist angeschlossen, antwortet aber nicht: " + std::to_string(hw::kUsbBridgedBadReplies + 1) +
               " Anfragen blieben ohne gültige Antwort.");
    return kExitFailure;
}

void ReportPortMapProblems() {
    const char* text = std::getenv(hw::kPortsVariable);
    if (!text) return;
    std::vector<std::string> problems;
    (void)hw::PortMap::Parse(text, &problems);
    for (const std::string& p : problems) PrintError(p);  // UTF-8, the entries shown escaped
}

bool VirtualClockFitsBoard(bool virtualClock, const std::string& board) {
    if (!virtualClock || board == "sim") return true;
    // A board's byte pauses wait on the clock, which stands still here.
    PrintError("--virtual-clock geht nur mit der Simulation (--board sim).");
    return false;
}

}  // namespace movrant::cli
