#include <optional>
#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/text_codec.h"
#include "hardware/connection_doctor.h"
#include "hardware/mode_text.h"

namespace movrant::cli {

// Why the search finds no board: the connection doctor's report, line by line
// as it grows (or as JSON at the end). Success means a board answered.
int CmdDoctor(const Args& args) {
    bool json = false;
    hw::DoctorOptions options;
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
        } else if (a == "--help" || a == "-h") {
            PrintError("Aufruf: movrant-cli doctor [--json] [--port COMn]");
            PrintError("Pr\u00fcft, warum keine Karte gefunden wird: COM-Zuordnung, Ger\u00e4te, Rechte, belegte "
                       "Schnittstellen, die Proben der Suche, CompuLAB USB und die Bibliothek der Hygro-Karte.");
            PrintError("Ergebnis 0: eine Karte antwortet; 1: keine Karte; 2: falscher Aufruf.");
            return kExitOk;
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
            PrintLine(marker + hw::FindingLine(f));
        };
    }
    const hw::DoctorReport report = hw::RunConnectionDoctor(options, callbacks);
    if (json) {
        PrintUtf8Line(hw::ReportJson(report));
    } else {
        PrintLine(report.summary);
    }
    return report.boards.empty() ? kExitFailure : kExitOk;
}

}  // namespace movrant::cli
