// movrant-cli record xy: the X-Y recorder without a window. The same core as
// the page keeps a point whenever it has moved, and each kept point is
// written at once as the line "Kopieren als Text" would give for it.
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "cli/record_options.h"
#include "cli/record_writer.h"
#include "common/text_codec.h"
#include "definitions/definition_reader.h"
#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "hardware/serial/mode_text.h"
#include "recorders/board_readings.h"
#include "recorders/xy_export.h"
#include "recorders/xy_recorder.h"

namespace movrant::cli {
namespace {

// Short usage line printed after an unknown option.
constexpr const char* kUsage =
    "Aufruf: movrant-cli record xy [--x A|B|C|D] [--y A|B|C|D] [--interval MS | --speed N] [--points N] "
    "[--seconds S] [--board sim|search|COMn] [--def A=DATEI ...] [--decimal ,|.] [--out DATEI] [--virtual-clock]";

// Full help, printed both when AsksForHelp sees a request and when the parser sets help.
constexpr const char* kHelp =
    "Aufruf: movrant-cli record xy [OPTIONEN]\n"
    "Ein Eingang gegen einen anderen, wie der XY-Schreiber.\n"
    "Jeder neue Punkt (der Messpunkt hat sich bewegt) wird sofort als Zeile ausgegeben:\n"
    "X-Wert, Tabulator, Y-Wert, wie \"Kopieren als Text\".\n"
    "  --x A|B|C|D         Eingang der X-Achse (Vorgabe A)\n"
    "  --y A|B|C|D         Eingang der Y-Achse (Vorgabe B)\n"
    "  --interval MS       Messfolge in Millisekunden, 1 bis 3600000 (Vorgabe 100)\n"
    "  --speed N           Messfolge wie im Fenster: 0 Sehr Schnell (10 ms), 1 Schnell (100 ms),\n"
    "                      2 Mittel (1 s), 3 Langsam (5 s), 4 Sehr Langsam (60 s); auch der Text\n"
    "  --points N          nach N Punkten enden, 1 bis 8191\n"
    "  --seconds S         nach S Sekunden enden\n"
    "                      (ohne beides: bis der Speicher mit 8191 Punkten voll ist)\n"
    "  --board B           sim (Vorgabe), search oder COMn; ohne gefundene Hardware Ende mit Status 1\n"
    "  --def A=DATEI       Definitionsdatei für Eingang A (B, C, D ebenso); die Achse zeigt dann ihre Werte\n"
    "  --decimal ,|.       Dezimaltrennzeichen (Vorgabe: aus LC_NUMERIC/LANG)\n"
    "  --out DATEI         in die Datei statt auf die Standardausgabe schreiben\n"
    "  --virtual-clock     nur Simulation: die Uhr beginnt bei 0, Messung k bei k mal Messfolge,\n"
    "                      ohne zu warten\n"
    "  -h, --help          diese Hilfe\n"
    "Status: 0 fertig, 1 keine Hardware gefunden oder Hardware verloren, 2 ungültige Eingabe.";

// "Messfolge" of the page, by index.
constexpr std::int32_t kSpeedIntervalsMs[] = {10, 100, 1000, 5000, 60000};
// Names of the five speeds, in the same order as kSpeedIntervalsMs, so index i of both arrays
// belongs together.
constexpr const char* kSpeedTexts[] = {"Sehr Schnell", "Schnell", "Mittel", "Langsam", "Sehr Langsam"};
// Upper bound for --interval: 3600000 ms is one hour.
constexpr std::int64_t kMaxIntervalMs = 3600000;
// Longer than anyone would wait, short enough for the 32-bit millisecond clock.
constexpr double kMaxSeconds = 30.0 * 24 * 3600;

// Options for one run. Inputs 1 to 4 stand for A to D, which is why defFiles is indexed by input
// minus 1.
struct XyOptions {
    int inputX = 1;
    int inputY = 2;
    // Default 100 ms, changed by either --interval or --speed but never both.
    std::int32_t intervalMs = 100;
    std::int32_t points = 0;  // 0: no limit but the memory
    // When absent there is no time limit. Otherwise it holds milliseconds, compared against each
    // tick's due time.
    std::optional<std::int64_t> durationMs;
    std::string board = "sim";
    std::array<std::string, 4> defFiles;  // inputs A..D
    // When absent, the locale's separator is used.
    std::optional<char> separator;
    std::string out;
    // Accepted only with a board that VirtualClockFitsBoard allows.
    bool virtualClock = false;
    // Set when the parser meets --help or -h among other arguments.
    bool help = false;
};

// A decimal number with "." or ",".
std::optional<double> DecimalNumber(std::string text) {
    // The comma becomes a point, so "2,5" and "2.5" both parse to 2.5.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text. Trailing characters as in "2.5s", empty text, and
    // non-finite results such as "inf" are refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Equal but for the case of ASCII letters ("sehr schnell" is "Sehr Schnell").
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so letters outside ASCII must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A number from 0 to 4 is taken as an index first; anything else must equal one of kSpeedTexts,
// ignoring case. Example: "2" and "mittel" both give 1000 ms, while "5" gives nothing.
std::optional<std::int32_t> SpeedInterval(const std::string& text) {
    if (const std::optional<std::int64_t> index = WholeNumber(text); index && *index >= 0 && *index <= 4)
        return kSpeedIntervalsMs[*index];
    for (std::size_t i = 0; i < std::size(kSpeedTexts); ++i) {
        if (SameLetters(text, kSpeedTexts[i])) return kSpeedIntervalsMs[i];
    }
    return std::nullopt;
}

// Prints the reason and returns nothing when the arguments are refused.
std::optional<XyOptions> ParseOptions(const Args& args) {
    XyOptions options;
    // These flags let the check after the loop refuse --interval together with --speed. Repeating
    // the same one of them just keeps its last value.
    bool haveInterval = false;
    bool haveSpeed = false;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        if (name == "--help" || name == "-h") {
            // Help is only noted here, so the remaining arguments are still checked. CmdRecordXy
            // prints the help after a successful parse.
            options.help = true;
        } else if (name == "--virtual-clock") {
            options.virtualClock = true;
        } else if (name == "--x" || name == "--y") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<int> input = InputLetter(*text);
            if (!input) {
                PrintError("Unbekannter Eingang " + Quoted(*text) + " für " + name + ": erlaubt sind A, B, C oder D.");
                return std::nullopt;
            }
            (name == "--x" ? options.inputX : options.inputY) = *input;
        } else if (name == "--interval") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> ms = WholeNumber(*text);
            // Allows 1 to kMaxIntervalMs, which also keeps the value inside int32 for the cast
            // below.
            if (!ms || *ms < 1 || *ms > kMaxIntervalMs) {
                PrintError("Ungültige Messfolge " + Quoted(*text) + ": erlaubt sind 1 bis " +
                           std::to_string(kMaxIntervalMs) + " Millisekunden.");
                return std::nullopt;
            }
            options.intervalMs = static_cast<std::int32_t>(*ms);
            haveInterval = true;
        } else if (name == "--speed") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<std::int32_t> ms = SpeedInterval(*text);
            if (!ms) {
                PrintError("Unbekannte Messfolge " + Quoted(*text) +
                           ": erlaubt sind 0 bis 4 oder \"Sehr Schnell\", \"Schnell\", \"Mittel\", \"Langsam\", "
                           "\"Sehr Langsam\".");
                return std::nullopt;
            }
            options.intervalMs = *ms;
            haveSpeed = true;
        } else if (name == "--points") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> n = WholeNumber(*text);
            // The count may not exceed the recorder's capacity, kXyCapacity.
            if (!n || *n < 1 || *n > rec::kXyCapacity) {
                PrintError("Ungültige Punktzahl " + Quoted(*text) + ": erlaubt sind 1 bis " +
                           std::to_string(rec::kXyCapacity) + ".");
                return std::nullopt;
            }
            options.points = static_cast<std::int32_t>(*n);
        } else if (name == "--seconds") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<double> s = DecimalNumber(*text);
            // Zero, negative and unreadable values are refused, as are values over kMaxSeconds.
            if (!s || *s <= 0 || *s > kMaxSeconds) {
                PrintError("Ungültige Dauer " + Quoted(*text) + ": erwartet wird eine Zahl von Sekunden über 0 (bis " +
                           std::to_string(static_cast<long>(kMaxSeconds)) + ").");
                return std::nullopt;
            }
            // Seconds become rounded milliseconds: 2.5 gives 2500. A value under 0.0005 gives 0,
            // which ends the loop before its first tick.
            options.durationMs = static_cast<std::int64_t>(std::llround(*s * 1000.0));
        } else if (name == "--board") {
            const std::optional<std::string> board = scanner.Value();
            if (!board) return std::nullopt;
            // "0" stands for the simulation. Otherwise only sim, search, or a COM name whose
            // number is above 0 passes.
            options.board = *board == "0" ? "sim" : *board;
            const std::optional<int> port = hw::ComNumberOf(options.board);
            if (options.board != "sim" && options.board != "search" && !(port && *port > 0)) {
                PrintError("Unbekannte Hardware " + Quoted(options.board) +
                           ": erlaubt sind sim, search oder COMn (z. B. COM3).");
                return std::nullopt;
            }
        } else if (name == "--def") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<InputFile> def = InputFileValue(*text);
            if (!def) {
                PrintError("Ungültige Angabe " + Quoted(*text) +
                           " für --def: erwartet wird EINGANG=DATEI, z. B. A=ntc.def.");
                return std::nullopt;
            }
            // Input letters count from 1, so A is stored at index 0. A second --def for the same
            // input replaces the first.
            options.defFiles[static_cast<std::size_t>(def->input - 1)] = def->file;
        } else if (name == "--decimal") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            options.separator = DecimalSeparatorValue(*text);
            if (!options.separator) return std::nullopt;
        } else if (name == "--out") {
            const std::optional<std::string> file = scanner.FileValue();
            if (!file) return std::nullopt;
            options.out = *file;
        } else {
            PrintError("Unbekannte Option: " + scanner.Typed());
            PrintError(kUsage);
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order in which the two appear does not matter.
    if (haveInterval && haveSpeed) {
        PrintError("Bitte nur eines angeben: --interval oder --speed.");
        return std::nullopt;
    }
    // Refuses --virtual-clock with a board it does not fit; the help text limits the virtual clock
    // to the simulation.
    if (!VirtualClockFitsBoard(options.virtualClock, options.board)) return std::nullopt;
    return options;
}

// Reads each named definition file into the caller's set and points the matching scale at that
// entry, so definitions must outlive scales. The first file that fails is reported and makes the
// function return false; inputs without a file are skipped.
bool LoadDefinitions(const XyOptions& options, InputDefinitionSet& definitions, rec::InputScales& scales) {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& file = options.defFiles[i];
        if (file.empty()) continue;
        const DefinitionReadResult result = ReadDefinitionFile(file, definitions[i]);
        if (!result.Loaded()) {
            // A file that is no definition file gets a message of its own. Any other failure shows
            // the reader's message, passed through Win1252ToUtf8.
            PrintError(result.status == DefinitionReadStatus::kNotADefinition
                           ? "Die Datei " + Quoted(file) +
                                 " ist keine Definitionsdatei: Zeile 1 beginnt nicht mit \"Sensor:\"."
                           : Win1252ToUtf8(result.message));
            return false;
        }
        scales.definitions[i] = &definitions[i];
    }
    return true;
}

// Nothing to draw without a window.
class NoDrawing final : public rec::XyCursorSink {
public:
    // Both overrides do nothing, so the recorder's drawing calls have no effect here.
    void ToggleCursor(rec::XyChartPoint) override {}
    void DrawSegment(int, double, double, double, double) override {}
};

}  // namespace

int CmdRecordXy(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kHelp);
    const std::optional<XyOptions> options = ParseOptions(args);
    if (!options) return kExitRefused;
    // Help found among other arguments is printed only after every argument was accepted.
    if (options->help) return PrintHelp(kHelp);
    InputDefinitionSet definitions{};
    // The scales start empty. LoadDefinitions fills in the definitions, and countsPerVolt is added
    // once the board is connected.
    rec::XyAxes axes{options->inputX, options->inputY, {}};
    if (!LoadDefinitions(*options, definitions, axes.scales)) return kExitRefused;

    // Checked before connecting, so a bad path is refused without touching the hardware. The file
    // itself is not opened yet.
    if (!options->out.empty() && !OutFileWritable(options->out)) {
        PrintError("Die Datei " + Quoted(options->out) + " kann nicht geschrieben werden: " + std::strerror(errno));
        return kExitRefused;
    }
    // A log must never go on with simulated values as if they were measured.
    // The file is opened only now, so a run without a board leaves an
    // existing file as it was.
    if (const int status = ConnectBoard(options->board); status != kExitOk) return status;

    std::FILE* out = stdout;
    // The deleter closes the file on every return path. The pointer stays null when writing to
    // stdout.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> outFile(nullptr, std::fclose);
    if (!options->out.empty()) {
        // "wb" empties an existing file, which is why opening waits until the board has connected.
        outFile.reset(std::fopen(options->out.c_str(), "wb"));
        if (!outFile) {
            PrintError("Die Datei " + Quoted(options->out) + " kann nicht geschrieben werden: " + std::strerror(errno));
            return kExitRefused;
        }
        out = outFile.get();
    }
    RecordWriter writer(out);
    // A reader that goes away (a pipe to "head") ends the run quietly.
    signal(SIGPIPE, SIG_IGN);

    // This needs the device kind, so it comes after ConnectBoard.
    axes.scales.countsPerVolt = hw::BoardRangeFor(hw::CurrentDeviceKind()).countsPerVolt;
    const char separator = options->separator ? *options->separator : LocaleDecimalSeparator();

    // The guard is emplaced only with --virtual-clock and lives until the function returns, so
    // every tick below runs under it.
    hw::ManualClock virtualClock(0);
    std::optional<hw::ScopedClock> clockGuard;
    if (options->virtualClock) clockGuard.emplace(virtualClock);

    rec::XyRecorder recorder;
    // The recorder is switched to running before the first Tick.
    recorder.Switch(rec::StartSwitch::kRun);
    rec::BoardReadings readings;
    NoDrawing noDrawing;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t tick = 1;; ++tick) {
        // Due times count from start, so delays in sleep_until do not add up. With 100 ms, tick 1
        // is due at 100 ms and tick 10 at 1000 ms, however long each Tick took.
        const std::int64_t dueMs = tick * options->intervalMs;
        // Example: --seconds 1 with --interval 300 measures at 300, 600 and 900 ms. Tick 4 is due
        // at 1200 ms and ends the run.
        if (options->durationMs && dueMs > *options->durationMs) break;
        if (options->virtualClock) {
            // The virtual clock moves by exactly one interval per tick, and nothing waits.
            virtualClock.Advance(static_cast<std::uint32_t>(options->intervalMs));
        } else {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(dueMs));
        }
        const rec::XyTickResult result = recorder.Tick(axes, readings, noDrawing);
        // NoAnswer ends the run with kExitFailure, keeping the points already written.
        if (result.outcome == rec::XyTickOutcome::NoAnswer) {
            PrintError("Die Hardware antwortet nicht mehr: Aufzeichnung nach " + std::to_string(recorder.Count()) +
                       " Punkten beendet.");
            return kExitFailure;
        }
        // Shown writes nothing. Every other outcome that gets past this point writes the newest
        // kept point.
        if (result.outcome == rec::XyTickOutcome::Shown) continue;
        const RecordWriter::Status written = writer.Write(rec::XyExportLine(recorder.Points().back(), axes, separator));
        // A reader that closed the pipe ends the run with kExitOk.
        if (written == RecordWriter::Status::kReaderGone) return kExitOk;
        if (written == RecordWriter::Status::kFailed) {
            PrintError("Schreiben fehlgeschlagen: " + writer.Reason());
            return kExitFailure;
        }
        // The point that filled the memory is written before the loop stops.
        if (result.outcome == rec::XyTickOutcome::Full) {
            PrintError("Speicher voll: " + std::to_string(recorder.Count()) + " Punkte aufgezeichnet.");
            break;
        }
        // With --points 5, the loop ends once the fifth point has been written.
        if (options->points != 0 && recorder.Count() >= options->points) break;
    }
    return kExitOk;
}

}  // namespace movrant::cli
