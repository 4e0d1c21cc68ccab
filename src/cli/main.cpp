// movrant-cli: the measuring and control core without a window.
#include <QCoreApplication>

#include <clocale>
#include <cstring>
#include <string>

#include "cli/arduino_wait.h"
#include "cli/cli_output.h"
#include "cli/command_line_ui.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/standard_descriptors.h"
#include "common/version.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/serial/qt_serial_port.h"

namespace {

struct Command {
    const char* name;
    int (*run)(const movrant::cli::Args&);
    const char* usage;
};

constexpr Command kCommands[] = {
    {"read", movrant::cli::CmdRead, "read [--board B] [--json] eine Messung (Simulation oder --board search/COMn)"},
    {"def", movrant::cli::CmdDef, "def DATEI [--json]       eine Definitionsdatei lesen und zeigen"},
    {"run", movrant::cli::CmdRun, "run DATEI [OPTIONEN]     ein Steuerprogramm ausführen"},
    {"ports", movrant::cli::CmdPorts, "ports                    COM-Nummern und ihre seriellen Geräte"},
    {"search", movrant::cli::CmdSearch, "search [--json]          Hardware suchen (USB, COM1 bis COM50)"},
    {"doctor", movrant::cli::CmdDoctor, "doctor [--json] [--port COMn]  prüfen, warum keine Karte gefunden wird"},
    {"record", movrant::cli::CmdRecord, "record yt|bit|xy [OPTIONEN] Eingänge aufzeichnen wie der Y-t-, Bit- oder XY-Schreiber (--help)"},
    {"runs", movrant::cli::CmdRuns, "runs DATEI.mvx [--json]  die Läufe eines Versuchs zeigen"},
    {"export", movrant::cli::CmdExport, "export DATEI.mvx --run NR [--decimal ,|.] [--out DATEI]  einen Lauf als Text schreiben"},
    {"serve", movrant::cli::CmdServe, "serve [--board B] [--port N] [--bind ADRESSE]  Live-Ansicht im Browser, bis Strg+C"},
    {"fit", movrant::cli::CmdFit, "fit DATEI --model NAME [OPTIONEN] Ausgleichskurve einer aufgezeichneten Messreihe"},
    {"stats", movrant::cli::CmdStats, "stats DATEI [OPTIONEN]   Statistik einer aufgezeichneten Messreihe"},
};

// On standard output when asked for, on standard error after a mistake.
void PrintUsage(bool asked) {
    const auto print = asked ? movrant::cli::PrintUtf8Line : movrant::cli::PrintError;
    print("Aufruf: movrant-cli BEFEHL [OPTIONEN]");
    for (const Command& c : kCommands) print(std::string("  movrant-cli ") + c.usage);
    print("  movrant-cli --version                Version zeigen");
    print("  movrant-cli --help                   diese Übersicht");
    print("Die Optionen eines Befehls zeigt: movrant-cli BEFEHL --help");
    print("Bei search, read, run, record, serve und doctor: --arduino-wait MS  Wartezeit nach \"Teste jetzt: \" (Vorgabe 2000)");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace movrant;
    HoldClosedStandardDescriptors();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage(argc >= 2);
        return cli::StatusAfterOutput(argc < 2 ? cli::kExitRefused : cli::kExitOk);
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        cli::PrintUtf8Line(kProgramVersionLine);
        return cli::StatusAfterOutput(cli::kExitOk);
    }
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0) command = &c;
    }
    if (!command) {
        cli::PrintError(std::string("Unbekannter Befehl: ") + argv[1]);
        PrintUsage(false);
        return cli::kExitRefused;
    }

    // QSerialPort watches its device with socket notifiers, which need an
    // application object on this thread. It gets only the program's name, so
    // Qt takes none of the subcommand's options for its own. Qt sets the C
    // locale from the environment on the way; the core's number texts must
    // not follow it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    std::setlocale(LC_ALL, "C");
    // The hardware layer's process-wide services, installed here and nowhere else.
    const hw::ScopedQtSerialBackend serialPorts;
    cli::CommandLineUi questions;
    const hw::ScopedHardwareUi questionsInstalled(questions);

    cli::Args args(argv + 2, argv + argc);
    if (!cli::TakeArduinoWaitOption(args)) return cli::kExitRefused;
    return cli::StatusAfterOutput(command->run(args));
}
