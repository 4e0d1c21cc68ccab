#include <optional>
#include <string>

#include "cli/arduino_wait.h"
#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--port") {
            const std::optional<int> n = i + 1 < args.size() ? hw::ComNumberOf(args[i + 1]) : std::nullopt;
            if (!n || *n < 1) {
                PrintError(i + 1 < args.size() ? "Unbekannte Schnittstelle \"" + args[i + 1] + "\": erwartet COMn, z. B. COM3."
                                               : "--port braucht eine Schnittstelle, z. B. --port COM3.");
                return kExitRefused;
            }
            options.onlyPort = *n;
            ++i;
        } else {
            PrintError("Unbekannte Option: " + a);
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
