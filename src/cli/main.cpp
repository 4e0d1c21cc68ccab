// movrant-cli: the measuring and control core without a window.
#include <cstring>
#include <string>

#include "cli/cli_output.h"
#include "cli/commands.h"

namespace {

// Until the recorder commands share one dispatcher: only "record xy".
int RecordXyOnly(const movrant::cli::Args& args) {
    if (!args.empty() && args[0] == "xy") return movrant::cli::CmdRecordXy(movrant::cli::Args(args.begin() + 1, args.end()));
    movrant::cli::PrintError("Aufruf: movrant-cli record xy [OPTIONEN] (--help zeigt sie)");
    return 2;
}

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
    {"record", RecordXyOnly, "record xy [OPTIONEN]     X-Y-Aufzeichnung, jeder neue Punkt als Zeile (--help)"},
    {"search", movrant::cli::CmdSearch, "search [--json]          Hardware suchen (USB, COM1 bis COM50)"},
};

void PrintUsage() {
    movrant::cli::PrintError("Aufruf: movrant-cli BEFEHL [OPTIONEN]");
    for (const Command& c : kCommands) movrant::cli::PrintError(std::string("  movrant-cli ") + c.usage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage();
        return argc < 2 ? 2 : 0;
    }
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0) return c.run(movrant::cli::Args(argv + 2, argv + argc));
    }
    movrant::cli::PrintError(std::string("Unbekannter Befehl: ") + argv[1]);
    PrintUsage();
    return 2;
}
