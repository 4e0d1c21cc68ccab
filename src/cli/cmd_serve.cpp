// movrant-cli serve: the live view of the board without a window, until
// Ctrl+C or a termination request.
#include <QCoreApplication>

#include <optional>
#include <string>

#include "cli/board_live_source.h"
#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/live_session.h"
#include "cli/option_scanner.h"
#include "cli/quit_on_signals.h"
#include "cli/serve_address.h"
#include "hardware/operations.h"
#include "liveview/recording_log.h"

namespace movrant::cli {
namespace {

constexpr const char* kServeHelp =
    "Aufruf: movrant-cli serve [--board B] [--port N] [--bind ADRESSE]\n"
    "Zeigt die Eingänge und Ausgänge der Karte live im Browser (Live-Ansicht), bis Strg+C.\n"
    "  --board B         sim (Vorgabe), search oder COMn (z. B. COM3)\n"
    "  --port N          TCP-Port, 0 bis 65535 (Vorgabe 8080; 0: ein freier)\n"
    "  --bind ADRESSE    IP-Adresse, unter der sie erreichbar ist (Vorgabe 127.0.0.1: nur dieser Computer;\n"
    "                    0.0.0.0: alle Netze, für die Klasse)\n"
    "  -h, --help        diese Hilfe\n"
    "Die Adressen zum Öffnen stehen auf der Standardfehlerausgabe.\n"
    "Rückgabe 0 nach Strg+C, 1 keine oder verlorene Hardware oder Port belegt, 2 ungültiger Aufruf.\n";

// Starts on the simulated board; the address and port keep ServeAddress's own defaults unless
// --bind or --port change them.
struct ServeOptions {
    std::string board = "sim";
    ServeAddress where;
};

// Options are read in the order given, so a repeated option keeps its last value. A missing or bad
// value, or an unknown option, returns nothing, which CmdServe turns into status 2. Only the
// unknown-option message is printed here; the value checks print their own messages.
std::optional<ServeOptions> ParseServeOptions(const Args& args) {
    ServeOptions options;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        if (name == "--board") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            // "--board 0" is taken as the simulation, the same as "sim".
            options.board = *text == "0" ? "sim" : *text;
        } else if (name == "--port") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<quint16> port = ServePortValue(*text);
            if (!port) return std::nullopt;
            options.where.port = *port;
        } else if (name == "--bind") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<QHostAddress> address = BindAddressValue(*text);
            if (!address) return std::nullopt;
            options.where.address = *address;
        } else {
            PrintError("Unbekannte Option: " + scanner.Typed());
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int CmdServe(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kServeHelp);
    const std::optional<ServeOptions> options = ParseServeOptions(args);
    if (!options) return kExitRefused;
    // A page must never show simulated values as if a board measured them.
    if (const int status = ConnectBoard(options->board); status != kExitOk) return status;

    BoardLiveSource source;
    const live::RecordingLog noRecording;
    const QuitOnSignals quit;
    // Shared with the lost-board callback, which changes it to kExitFailure; the value returned at
    // the end is this one.
    int status = kExitOk;
    // If the callback has already fired during Start, status is no longer kExitOk. The hardware is
    // then closed and no server is started.
    source.Start([&status] {
        PrintError("Die Hardware antwortet nicht mehr: die Live-Ansicht endet.");
        status = kExitFailure;
        // Ending the event loop is what stops exec() below. Its return value is ignored, which is
        // why status is also set.
        QCoreApplication::exit(kExitFailure);
    });
    if (status != kExitOk) {
        hw::CloseHardware();
        return status;
    }
    // The last argument is the hint StartLiveView prints when the server listens on this computer
    // only.
    const std::unique_ptr<live::LiveServer> server = StartLiveView(source, noRecording, options->where, "--bind 0.0.0.0");
    if (!server) {
        hw::CloseHardware();
        return kExitFailure;
    }
    PrintError("Beenden mit Strg+C.");
    // Runs until the loop is told to quit. Whichever way it ends, the hardware is closed before
    // returning.
    QCoreApplication::exec();
    hw::CloseHardware();
    return status;
}

}  // namespace movrant::cli
