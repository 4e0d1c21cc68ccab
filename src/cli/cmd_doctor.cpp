#include <optional>
#include <string>

#include "cli/arduino_wait.h"
#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/option_scanner.h"
#include "doctor/connection_doctor.h"
#include "hardware/serial/mode_text.h"

namespace movrant::cli {

// Why the search finds no board: the connection doctor's report, line by line
// as it grows (or as JSON at the end). Success means a board answered.
constexpr const char* kDoctorHelp =
    "Aufruf: movrant-cli doctor [--json] [--port COMn]\n"
    "Pr\u00fcft, warum keine Karte gefunden wird: COM-Zuordnung, Ger\u00e4te, Rechte, belegte Schnittstellen,\n"
    "die Proben der Suche, CompuLAB USB und die Bibliothek der Hygro-Karte.\n"
    "  --json       der Bericht als JSON statt als Text\n"
    "  --port COMn  nur diese Schnittstelle pr\u00fcfen (dazu USB und die Bibliothek)\n"
    "  -h, --help   diese Hilfe\n"
    "Ergebnis 0: eine Karte antwortet; 1: keine Karte; 2: falscher Aufruf.\n";

int CmdDoctor(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kDoctorHelp);
    bool json = false;
    hw::DoctorOptions options;
    // The search's own wait for an Arduino's start, as --arduino-wait set it.
    options.arduinoWaitMs = ArduinoWaitMs();
    OptionScanner scanner(args);
    while (scanner.Next()) {
        if (scanner.IsSwitch("--json")) {
            json = true;
        } else if (scanner.Name() == "--port") {
            const std::optional<std::string> port = scanner.Value();
            if (!port) return kExitRefused;
            const std::optional<int> n = hw::ComNumberOf(*port);
            if (!n || *n < 1) {
                PrintError("Unbekannte Schnittstelle \"" + *port + "\": erwartet COMn, z. B. COM3.");
                return kExitRefused;
            }
            options.onlyPort = *n;
        } else {
            scanner.RefuseUnknown();
            return kExitRefused;
        }
    }

    hw::DoctorCallbacks callbacks;
    if (!json) {
        // Each finding at once: a slow port shows where the time goes.
        callbacks.finding = [](const hw::DoctorFinding& f) {
            const char* marker = f.kind == hw::FindingKind::Problem ? "! " : f.kind == hw::FindingKind::Found ? "+ " : "  ";
            PrintUtf8Line(marker + hw::FindingLine(f));
        };
    }
    const hw::DoctorReport report = hw::RunConnectionDoctor(options, callbacks);
    if (json) {
        PrintUtf8Line(hw::ReportJson(report));
    } else {
        PrintUtf8Line(report.summary);
    }
    return report.boards.empty() ? kExitFailure : kExitOk;
}

}  // namespace movrant::cli
