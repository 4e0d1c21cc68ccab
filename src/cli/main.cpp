// movrant-cli: the measuring and control core without a window.
#include <cstring>
#include <string>

#include "cli/arduino_wait.h"
#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/version.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const movrant::cli::Args&);
    const char* usage;
};

constexpr Command kCommands[] = {
    {"read", movrant::cli::CmdRead, "read [--board B] [--json] eine Messung (Simulation oder --board search/COMn)"},
    {"def", movrant::cli::CmdDef, "def DATEI [--json]       eine Definitionsdatei lesen und zeigen"},
    {"run", movrant::cli::CmdRun, "run DATEI [OPTIONEN]     ein Steuerprogramm ausführen (--board sim/search/COMn, --delay MS, --max-steps N, --trace-io, --virtual-clock)"},
    {"ports", movrant::cli::CmdPorts, "ports                    COM-Nummern und ihre seriellen Geräte"},
    {"search", movrant::cli::CmdSearch, "search [--json]          Hardware suchen (USB, COM1 bis COM50)"},
    {"doctor", movrant::cli::CmdDoctor, "doctor [--json] [--port COMn]  prüfen, warum keine Karte gefunden wird"},
    {"record", movrant::cli::CmdRecord, "record yt|bit|xy [OPTIONEN] Eingänge aufzeichnen wie der Y-t-, Bit- oder XY-Schreiber (--help)"},
};

void PrintUsage() {
    movrant::cli::PrintError("Aufruf: movrant-cli BEFEHL [OPTIONEN]");
    for (const Command& c : kCommands) movrant::cli::PrintError(std::string("  movrant-cli ") + c.usage);
    movrant::cli::PrintError("Bei search, read und run: --arduino-wait MS  Wartezeit nach \"Teste jetzt: \" (Vorgabe 2000)");
    movrant::cli::PrintError("  movrant-cli --version                Version zeigen");
    movrant::cli::PrintError("  movrant-cli --help                   diese Übersicht");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage();
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        movrant::cli::PrintUtf8Line(movrant::kProgramVersionLine);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        movrant::cli::Args args(argv + 2, argv + argc);
        if (const auto problem = movrant::cli::TakeArduinoWaitOption(args)) {
            movrant::cli::PrintError(*problem);
            return movrant::cli::kExitRefused;
        }
        return c.run(args);
    }
    movrant::cli::PrintError(std::string("Unbekannter Befehl: ") + argv[1]);
    PrintUsage();
    return 2;
}
