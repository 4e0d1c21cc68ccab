// movrant-avrboard: an Arduino Uno with the MovrantCompuLab firmware, emulated
// on this computer. Its serial line is a pseudo-terminal that the program opens
// like a real port; switches and potentiometers are set on standard input.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "avrboard/avr_board.h"
#include "boardsim/board_console.h"

namespace ab = movrant::avrboard;
namespace bs = movrant::boardsim;

namespace {

// Defaults for any flag left out. The firmware is the one built in, and both analogue inputs start
// at 0 V with no switch pressed.
struct Options {
    std::string firmware = MOVRANT_UNO_FIRMWARE;
    int com = 1;
    int switches = 0;
    double volts[2] = {0, 0};
    bool trace = false;
    bool resetOnOpen = false;
};

// Printed whenever Parse fails, after which main exits with status 2.
void Usage() {
    std::fprintf(stderr,
                 "Aufruf: movrant-avrboard [OPTIONEN]\n"
                 "Ein Arduino Uno mit der Firmware MovrantCompuLab, nachgebildet mit simavr.\n"
                 "Optionen:\n"
                 "  --firmware DATEI  .hex oder .elf (Vorgabe: die mitgebaute Firmware)\n"
                 "  --com N           COM-Nummer im Hinweis auf MOVRANT_PORTS (Vorgabe 1)\n"
                 "  --switches N      gedrückte Schalter als Byte (Bit n = Eingang n)\n"
                 "  --volts A,B       Spannungen an A0 und A1 in Volt (0 bis 5)\n"
                 "  --trace           jedes Byte auf der Leitung zeigen\n"
                 "  --reset-on-open   bei jedem Öffnen des Ports neu starten, wie ein echter Uno\n"
                 "                    (der Sketch antwortet erst nach 1,5 Sekunden wieder)\n"
                 "Während des Laufs auf der Standardeingabe:\n"
                 "  i N      gedrückte Schalter setzen (Bit n = Eingang n)\n"
                 "  a K V    Spannung an Analogeingang K (1 = A, 2 = B) auf V Volt\n"
                 "  o        Ausgänge und Steuerport zeigen\n"
                 "  q        Ende (wie ein gezogenes USB-Kabel)\n");
}

// Volts with a decimal point or a decimal comma, as a German user types them.
std::optional<double> Volts(std::string text) {
    // Decimal commas become points, so "2,5" reads as 2.5. from_chars must consume the whole text,
    // so "2.5V" or an empty word is rejected, as is anything outside 0 to 5 inclusive.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || value < 0 || value > 5) return std::nullopt;
    return value;
}

// The whole command line fails if there is one unknown flag or one bad value. A value flag given
// last has no value, so hasValue is false and it falls through to the failing else.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--reset-on-open") {
            o.resetOnOpen = true;
        } else if (arg == "--firmware" && hasValue) {
            o.firmware = argv[++i];
        } else if ((arg == "--com" || arg == "--switches") && hasValue) {
            const std::optional<int> n = bs::WholeNumber(argv[++i]);
            // Negative numbers are refused here; no upper limit is checked at this point.
            if (!n || *n < 0) return std::nullopt;
            (arg == "--com" ? o.com : o.switches) = *n;
        } else if (arg == "--volts" && hasValue) {
            const std::string both = argv[++i];
            // A semicolon wins as the separator, otherwise the last comma is used. Example:
            // "2,5;1" splits at index 3 into "2,5" → 2.5 and "1" → 1. With "2.5,1" rfind finds
            // index 3, giving 2.5 and 1.
            const std::size_t split = both.find(';') != std::string::npos ? both.find(';') : both.rfind(',');
            // "2.5,1" or, with decimal commas, "2,5;1".
            const std::optional<double> a = Volts(both.substr(0, split));
            // Without any separator, split is npos and substr takes the whole text, so "3" puts 3
            // V on both inputs.
            const std::optional<double> b = split == std::string::npos ? a : Volts(both.substr(split + 1));
            if (!a || !b) return std::nullopt;
            o.volts[0] = *a;
            o.volts[1] = *b;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

void PrintPins(const ab::AvrBoard& board) {
    std::printf("Ausgänge %d, Steuerport %d\n", board.Outputs(), board.ControlPort());
    std::fflush(stdout);
}

// One line typed while the board runs; false on "q".
bool Obey(const std::string& line, ab::AvrBoard& board) {
    // The first word selects the command. A missing argument word leaves its string empty, which
    // then fails to parse and prints the hint.
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "q") return false;
    if (command == "o") {
        PrintPins(board);
    } else if (command == "i") {
        std::string value;
        words >> value;
        if (const std::optional<int> n = bs::WholeNumber(value)) {
            board.SetSwitches(*n);
        } else {
            std::fprintf(stderr, "i braucht eine Zahl von 0 bis 255\n");
        }
    } else if (command == "a") {
        std::string input;
        std::string value;
        words >> input >> value;
        const std::optional<int> k = bs::WholeNumber(input);
        const std::optional<double> v = Volts(value);
        // The user numbers the inputs 1 and 2, while SetVoltage takes index 0 for A and 1 for B.
        if (k && (*k == 1 || *k == 2) && v) {
            board.SetVoltage(*k - 1, *v);
        } else {
            std::fprintf(stderr, "a braucht den Eingang (1 oder 2) und eine Spannung von 0 bis 5 Volt\n");
        }
    } else if (!command.empty()) {
        std::fprintf(stderr, "Unbekannter Befehl: %s (i, a, o oder q)\n", command.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    bs::StopOnSignals();

    try {
        // With --reset-on-open every opening of the port restarts the Uno, which then sits in the
        // bootloader for kUnoBootSeconds (1.5 s). A value of 0 disables the reset.
        ab::AvrBoard board(options->firmware, options->resetOnOpen ? ab::kUnoBootSeconds : 0);
        // The starting levels are applied before the port is announced, so the first host byte
        // already sees them.
        board.SetSwitches(options->switches);
        board.SetVoltage(0, options->volts[0]);
        board.SetVoltage(1, options->volts[1]);
        if (options->trace) {
            // Runs on the emulation thread. Bytes from the host are shown after resampling, as the
            // firmware received them, and bytes to the host as the firmware sent them.
            board.OnTraffic([](bool fromHost, std::uint8_t byte) {
                std::printf(fromHost ? "<- %3d\n" : "   -> %d\n", byte);
                std::fflush(stdout);
            });
        }
        std::printf("Arduino Uno (MovrantCompuLab, 9600 Baud) an %s\n", board.DevicePath().c_str());
        bs::PrintPortsHint(options->com, board.DevicePath());
        // Obey's false on "q" is passed back through this lambda. Leaving the try block then
        // destroys the board, which unplugs the line.
        bs::ServeCommands([&board](const std::string& line) { return Obey(line, board); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "movrant-avrboard: %s\n", e.what());
        return 1;
    }
    return 0;
}
