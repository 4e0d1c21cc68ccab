// movrant-boardsim: a school interface board without the hardware. Serial
// boards answer on a pseudo-terminal, the CompuLAB USB board behind the
// driver stand-in; the humidity card is a library the program loads.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/board_console.h"
#include "boardsim/pty_board.h"
#include "boardsim/usb_device_emulator.h"
#include "hardware/usb/usb_driver_protocol.h"

namespace bs = movrant::boardsim;

namespace {

// Command-line choices. `inputs` stays empty unless --inputs was given, so the serial board keeps
// its own input byte and the USB board falls back to 0. `baud` 0 means the board's own speed, and
// `analog` holds one to four values in channel order.
struct Options {
    std::string board;
    int com = 1;
    int baud = 0;
    int number = 0;
    std::optional<int> inputs;
    std::vector<int> analog;
    bs::Fault fault = bs::Fault::None;
    bool trace = false;
    bool drift = false;
};

// Lists the boards from AllBoards() first, then the two boards that are not in that table.
void Usage(std::FILE* out) {
    std::fprintf(out,
                 "Aufruf: movrant-boardsim PLATINE [OPTIONEN]\n"
                 "Platinen:\n");
    for (const bs::BoardInfo& b : bs::AllBoards()) std::fprintf(out, "  %-13s %s\n", b.name, b.description);
    std::fprintf(out,
                 "  compulab-usb  CompuLAB USB hinter dem Treiber-Ersatz (MOVRANT_USB_DIR)\n"
                 "  hygro         Hygro-Karte USB: zeigt, wie die Ersatz-Bibliothek geladen wird\n"
                 "Optionen:\n"
                 "  --com N          COM-Nummer im Hinweis auf MOVRANT_PORTS (Vorgabe 1)\n"
                 "  --baud N         auf dieser Geschwindigkeit antworten statt der eigenen\n"
                 "  --inputs N       Byte der digitalen Eingänge\n"
                 "  --analog A,B,C,D Rohwerte der Analogeingänge\n"
                 "  --fault F        silence | short | garbage | hangup | late | chatter\n"
                 "  --number N       Gerätenummer der CompuLAB USB (Vorgabe 0)\n"
                 "  --drift          Analogeingang A wandert langsam auf und ab\n"
                 "  --trace          jedes Byte und jede Antwort anzeigen\n"
                 "Während des Laufs auf der Standardeingabe:\n"
                 "  n normal, s stumm, k zweites Byte fehlt, g Müll, h auflegen,\n"
                 "  i N Eingänge setzen, a K W Analogeingang K (1-4) auf W, q Ende\n");
}

// Maps a --fault word to its Fault. "none" is also accepted, and any other word gives nothing,
// which makes Parse fail.
std::optional<bs::Fault> FaultNamed(const std::string& name) {
    if (name == "none") return bs::Fault::None;
    if (name == "silence") return bs::Fault::Silence;
    if (name == "short") return bs::Fault::MissingSecondByte;
    if (name == "garbage") return bs::Fault::Garbage;
    if (name == "hangup") return bs::Fault::HangUp;
    if (name == "late") return bs::Fault::Late;
    if (name == "chatter") return bs::Fault::Chatter;
    return std::nullopt;
}

// Gives nothing when the board name is missing, an option is unknown, a value-taking option comes
// last, or a value does not parse.
std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options o;
    o.board = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        std::optional<int> n;
        if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--drift") {
            o.drift = true;
        } else if (arg == "--fault" && hasValue) {
            const auto f = FaultNamed(argv[++i]);
            if (!f) return std::nullopt;
            o.fault = *f;
        } else if (arg == "--analog" && hasValue) {
            std::stringstream list(argv[++i]);
            for (std::string part; std::getline(list, part, ',');) {
                // An empty part, as in "1,,3", is not a whole number and fails the whole parse.
                if (!(n = bs::WholeNumber(part))) return std::nullopt;
                o.analog.push_back(*n);
            }
            // A list shorter than four sets only the first channels.
            if (o.analog.empty() || o.analog.size() > 4) return std::nullopt;
        } else if ((arg == "--com" || arg == "--baud" || arg == "--number" || arg == "--inputs") && hasValue) {
            // The value is parsed once and stored under whichever of the four names matched.
            // "--com --trace" fails here because WholeNumber rejects "--trace".
            if (!(n = bs::WholeNumber(argv[++i]))) return std::nullopt;
            if (arg == "--com") o.com = *n;
            if (arg == "--baud") o.baud = *n;
            if (arg == "--number") o.number = *n;
            if (arg == "--inputs") o.inputs = *n;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

// The CompuLAB USB board's connectors, which its emulator only knows as reply bytes.
struct UsbBoard {
    bs::CompuLabUsbEmulator& emulator;
    int inputs;
    int analog[2];
    // Called after every typed command, so the reply bytes always match the last "i" and "a".
    void Apply() { emulator.SetReplyBytes(inputs, analog[0], analog[1], 0); }
};

// Commands typed while the board runs; false on "q".
bool Obey(const std::string& line, bs::PtyBoard* serial, UsbBoard* usb) {
    // The first word picks the command. "i" and "a" read their numbers from the rest, and a
    // missing or non-numeric number makes them do nothing.
    std::istringstream words(line);
    std::string command;
    words >> command;
    int a = 0;
    int b = 0;
    if (command == "q") return false;
    if (serial) {
        if (command == "n") serial->SetFault(bs::Fault::None);
        if (command == "s") serial->SetFault(bs::Fault::Silence);
        if (command == "k") serial->SetFault(bs::Fault::MissingSecondByte);
        if (command == "g") serial->SetFault(bs::Fault::Garbage);
        if (command == "h") serial->SetFault(bs::Fault::HangUp);
        if (command == "i" && (words >> a)) serial->ChangeIo([a](bs::BoardIo& io) { io.inputs = a; });
        // Channels are typed 1 to 4 and stored at index 0 to 3: "a 2 180" sets analog[1] to 180.
        if (command == "a" && (words >> a >> b) && a >= 1 && a <= 4) {
            serial->ChangeIo([a, b](bs::BoardIo& io) { io.analog[a - 1] = b; });
        }
    }
    if (usb) {
        // On the USB board "k" and "h" change nothing. "s" and "g" queue a long run of no-answer
        // or invalid replies, and "n" clears that queue. Only channels 1 and 2 exist.
        constexpr int kForever = 1000000;
        if (command == "n") usb->emulator.ClearQueue();
        if (command == "s") usb->emulator.QueueReplies(bs::UsbReply::NoAnswer, kForever);
        if (command == "g") usb->emulator.QueueReplies(bs::UsbReply::Invalid, kForever);
        if (command == "i" && (words >> a)) usb->inputs = a;
        if (command == "a" && (words >> a >> b) && (a == 1 || a == 2)) usb->analog[a - 1] = b;
        usb->Apply();
    }
    return true;
}

// Exactly one of the two boards is given and the other is null, so Obey serves only that one.
void WaitForTheEnd(bs::PtyBoard* serial, UsbBoard* usb) {
    bs::ServeCommands([serial, usb](const std::string& line) { return Obey(line, serial, usb); });
}

void PrintTraffic(int boardBaud, std::uint8_t byte, int hostBaud, const std::vector<std::uint8_t>& answer) {
    std::printf("<- %3d", byte);
    // Marks a byte the host sent at another speed than the board's, for example boardBaud 9600
    // against hostBaud 19200.
    if (hostBaud != boardBaud) std::printf("   (bei %d Baud: nicht verstanden)", hostBaud);
    if (!answer.empty()) std::printf("   ->");
    for (std::uint8_t a : answer) std::printf(" %d", a);
    std::printf("\n");
    std::fflush(stdout);
}

int RunSerial(const Options& o, bs::Board board) {
    // The board's thread starts in the constructor, so the start values go in through ChangeIo
    // under its lock.
    bs::PtyBoard emulator(board, o.baud);
    emulator.ChangeIo([&o](bs::BoardIo& io) {
        if (o.inputs) io.inputs = *o.inputs;
        for (std::size_t i = 0; i < o.analog.size(); ++i) io.analog[i] = o.analog[i];
    });
    emulator.SetFault(o.fault);
    if (o.trace) {
        // --baud when given, else the board's own speed: the same value printed below.
        const int baud = o.baud > 0 ? o.baud : bs::InfoOf(board).baud;
        emulator.OnTraffic([baud](std::uint8_t byte, int hostBaud, const std::vector<std::uint8_t>& answer) {
            PrintTraffic(baud, byte, hostBaud, answer);
        });
    }

    std::printf("%s an %s (%d Baud)\n", bs::InfoOf(board).description, emulator.DevicePath().c_str(),
                o.baud > 0 ? o.baud : bs::InfoOf(board).baud);
    bs::PrintPortsHint(o.com, emulator.DevicePath());

    std::atomic<bool> done{false};
    std::thread drifter;
    if (o.drift) {
        // Captures `emulator` and `done` by reference, so it must be joined before RunSerial
        // returns.
        drifter = std::thread([&] {
            for (int step = 0; !done; ++step) {
                // A triangle wave of 510 steps, 25.5 s at 50 ms a step. Step 100 gives 100, step
                // 300 gives 510 - 300 = 210, and step 510 starts again at 0.
                const int v = step % 510 < 255 ? step % 510 : 510 - step % 510;
                emulator.ChangeIo([v](bs::BoardIo& io) { io.analog[0] = v; });
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    WaitForTheEnd(&emulator, nullptr);
    // Set only after the console ends and then joined, so the drifter's last ChangeIo comes before
    // the emulator is destroyed.
    done = true;
    if (drifter.joinable()) drifter.join();
    return 0;
}

int RunCompuLabUsb(const Options& o) {
    const std::string folder = movrant::hw::UsbDeviceFolder();
    bs::CompuLabUsbEmulator emulator(folder, o.number);
    // Without --inputs and --analog the board starts at inputs 0 and channels 100 and 200. A third
    // or fourth --analog value is ignored.
    UsbBoard board{emulator, o.inputs.value_or(0),
                   {o.analog.size() > 0 ? o.analog[0] : 100, o.analog.size() > 1 ? o.analog[1] : 200}};
    board.Apply();
    std::printf("CompuLAB USB #%d an %s\n", o.number, emulator.SocketPath().c_str());
    std::printf("Starten mit:  MOVRANT_USB_DIR=\"%s\" movrant   (oder movrant-cli search)\n", folder.c_str());
    std::fflush(stdout);
    WaitForTheEnd(nullptr, &board);
    return 0;
}

}  // namespace

// Exits 0 for help, 2 for bad arguments or an unknown board, and 1 when starting a board throws.
int main(int argc, char** argv) {
    // Asked for, the usage is the answer: standard output and success.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        Usage(stdout);
        return 0;
    }
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        Usage(stderr);
        return 2;
    }
    // Set before any board starts, so Ctrl+C ends ServeCommands and the boards' destructors still
    // run.
    bs::StopOnSignals();

    try {
        // Runs no board: it only prints where the library is.
        if (options->board == "hygro") {
            std::printf("Die Hygro-Karte ist eine Bibliothek, die das Programm lädt:\n"
                        "  MOVRANT_USB8IOADD=\"%s\" movrant\n",
                        MOVRANT_USB8IOADD_EMU);
            return 0;
        }
        if (options->board == "compulab-usb") return RunCompuLabUsb(*options);
        if (const std::optional<bs::Board> board = bs::BoardNamed(options->board)) return RunSerial(*options, *board);
        std::fprintf(stderr, "Unbekannte Platine: %s\n", options->board.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "movrant-boardsim: %s\n", e.what());
        return 1;
    }
    Usage(stderr);
    return 2;
}
