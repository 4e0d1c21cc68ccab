/*
 * Parses "record yt|bit|xy" arguments into RecordOptions. The first argument picks the kind. Each
 * option the OptionScanner yields goes first to TakeSharedOption and, if not taken there, to the
 * kind's own taker. An option no taker claims is refused as unknown. The takers fill RecordOptions
 * and note in Given what was named. Once the loop ends, FinishSweepOptions or FinishXyOptions
 * weighs options against each other. Every refusal prints a German message on standard error and
 * returns nothing.
 */
#include "cli/record/record_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "common/text_codec.h"
#include "definitions/definition_reader.h"
#include "experiment/run_definition_file.h"
#include "hardware/serial/mode_text.h"
#include "recorders/time_base_table.h"
#include "recorders/xy_recorder.h"

namespace movrant::cli {
namespace {

// Said after an unknown option.
constexpr const char* kXyUsage =
    "Aufruf: movrant-cli record xy [--x A|B|C|D] [--y A|B|C|D] [--interval MS | --speed N] [--points N] "
    "[--seconds S] [--board sim|search|COMn] [--def A=DATEI ...] [--decimal ,|.] [--out DATEI] "
    "[--into DATEI.mvx [--run-name TEXT]] [--serve [ADR:]PORT] [--virtual-clock]";

// The text repeats limits that the code takes from kSpeedIntervalsMs, kSpeedTexts, kMaxIntervalMs
// and rec::kXyCapacity. A change to those needs the same change here.
constexpr const char* kXyHelp =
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
    "  --into DATEI.mvx    zusätzlich als neuen Lauf in diese Versuchsdatei aufnehmen (legt sie an)\n"
    "  --run-name TEXT     mit --into: Name des Laufs (Vorgabe \"Lauf N\")\n"
    "  --serve [ADR:]PORT  die Aufzeichnung live im Browser zeigen (Vorgabe-Adresse 127.0.0.1;\n"
    "                      0.0.0.0:PORT für die Klasse); die Adressen stehen auf der Standardfehlerausgabe\n"
    "  --virtual-clock     nur Simulation: die Uhr beginnt bei 0, Messung k bei k mal Messfolge,\n"
    "                      ohne zu warten\n"
    "  -h, --help          diese Hilfe\n"
    "Status: 0 fertig, 1 keine Hardware gefunden oder Hardware verloren, 2 ungültige Eingabe.";

// "Messfolge" of the page, by index.
constexpr std::int32_t kSpeedIntervalsMs[] = {10, 100, 1000, 5000, 60000};
// Indexed like kSpeedIntervalsMs: "Mittel" is index 2, so 1000 ms.
constexpr const char* kSpeedTexts[] = {"Sehr Schnell", "Schnell", "Mittel", "Langsam", "Sehr Langsam"};
// One hour in milliseconds.
constexpr std::int64_t kMaxIntervalMs = 3600000;
// Longer than anyone would wait, short enough for the 32-bit millisecond clock.
constexpr double kMaxSeconds = 30.0 * 24 * 3600;

// Where the kinds word the same refusal differently: "record xy" came with
// words of its own, and scripts that check either kind's keep working.
struct KindWords {
    // Shown as the example in the --def refusal.
    const char* defExample;  // of the --def form
    // Put before the quoted file name. For the sweeps it is empty, so their message begins with
    // the name itself.
    const char* notADefinitionBefore;  // around the quoted file name
    // The sweep version uses German quotation marks and "die erste Zeile", while the X-Y version
    // uses ASCII quotes and "Zeile 1".
    const char* notADefinitionAfter;
};

constexpr KindWords kSweepWords{"A=sensor.def", "",
                                " ist keine Definitionsdatei: die erste Zeile beginnt nicht mit \u201ESensor:\u201C."};
constexpr KindWords kXyWords{"A=ntc.def", "Die Datei ",
                             " ist keine Definitionsdatei: Zeile 1 beginnt nicht mit \"Sensor:\"."};

// Y-t and bit share the sweep wording.
const KindWords& WordsOf(RecordKind kind) { return kind == RecordKind::kXy ? kXyWords : kSweepWords; }

// What the loop learnt beyond the options themselves, for the checks that
// weigh one option against another.
struct Given {
    bool channel = false;
    bool def = false;
    bool sweeps = false;
    bool interval = false;
    bool speed = false;
    bool runName = false;
    // X-Y keeps only names here, so a later --def for the same input replaces an earlier one
    // before anything is read.
    std::array<std::string, 4> xyDefFiles;  // the last --def named for each input
};

// kNo means the name belongs to another taker. kRefused means a message has already been printed
// and parsing stops.
enum class Taken { kNo, kYes, kRefused };

bool LoadDefinition(int input, const std::string& path, RecordOptions& options) {
    // Input 1 to 4 maps to slot 0 to 3. ReadRunDefinition fills that slot of definitions and
    // definitionFiles.
    const std::size_t slot = static_cast<std::size_t>(input - 1);
    const DefinitionReadResult result =
        exp::ReadRunDefinition(path, input, options.definitions[slot], options.definitionFiles[slot]);
    if (!result.Loaded()) {
        const KindWords& words = WordsOf(options.kind);
        // A file that is no definition gets the kind's own words. Any other failure shows the
        // reader's message, converted from Windows-1252 to UTF-8.
        PrintError(result.status == DefinitionReadStatus::kNotADefinition
                       ? words.notADefinitionBefore + Quoted(path) + words.notADefinitionAfter
                       : Win1252ToUtf8(result.message));
        return false;
    }
    // Set only on success, so hasDefinition marks exactly the slots that hold a loaded definition.
    options.hasDefinition[slot] = true;
    options.definitionPaths[slot] = path;
    return true;
}

Taken TakeSharedOption(OptionScanner& scanner, RecordOptions& options, Given& given) {
    const std::string& name = scanner.Name();
    if (name == "--help" || name == "-h") {
        // Help only sets a flag, and the remaining options are still scanned and refused as usual.
        options.help = true;
    } else if (name == "--virtual-clock" && !scanner.HasInlineValue()) {
        options.virtualClock = true;
    } else if (name == "--board") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        // "0" is another name for the simulation.
        options.board = *text == "0" ? "sim" : *text;
        // X-Y names an unknown board at once; the sweeps leave that to the
        // board's connection, in its own words.
        const std::optional<int> port = hw::ComNumberOf(options.board);
        // For X-Y, a board that is not sim or search is accepted only when ComNumberOf finds a
        // number above 0. The sweeps accept any text here.
        if (options.kind == RecordKind::kXy && options.board != "sim" && options.board != "search" &&
            !(port && *port > 0)) {
            PrintError("Unbekannte Hardware " + Quoted(options.board) +
                       ": erlaubt sind sim, search oder COMn (z. B. COM3).");
            return Taken::kRefused;
        }
    } else if (name == "--def") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        // For example, "b=x.def" gives input 2 and the file "x.def".
        const std::optional<InputFile> def = InputFileValue(*text);
        if (!def) {
            PrintError("Ungültige Angabe " + Quoted(*text) + " für --def: erwartet wird EINGANG=DATEI, z. B. " +
                       WordsOf(options.kind).defExample + ".");
            return Taken::kRefused;
        }
        // Set before the file is read, so --def counts as given for the later bit check even
        // though the file was loaded.
        given.def = true;
        // The sweeps load each file as it comes; X-Y loads the last one
        // named for each input once all options are read.
        if (options.kind == RecordKind::kXy) {
            // input is 1 to 4, so the index is 0 to 3.
            given.xyDefFiles[static_cast<std::size_t>(def->input - 1)] = def->file;
        } else if (!LoadDefinition(def->input, def->file, options)) {
            return Taken::kRefused;
        }
    } else if (name == "--decimal") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        options.decimal = DecimalSeparatorValue(*text);
        if (!options.decimal) return Taken::kRefused;
    } else if (name == "--out") {
        const std::optional<std::string> file = scanner.FileValue();
        if (!file) return Taken::kRefused;
        options.out = *file;
    } else if (name == "--into") {
        const std::optional<std::string> file = scanner.FileValue();
        if (!file) return Taken::kRefused;
        options.into = *file;
    } else if (name == "--serve") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        options.serve = ServeAddressValue(*text);
        if (!options.serve) return Taken::kRefused;
    } else if (name == "--run-name") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        given.runName = true;
        options.runName = *text;
    } else {
        return Taken::kNo;
    }
    return Taken::kYes;
}

Taken TakeSweepOption(OptionScanner& scanner, RecordOptions& options, Given& given) {
    const std::string& name = scanner.Name();
    // As with --virtual-clock, "--dauer=x" is not taken and is refused as unknown.
    if (name == "--dauer" && !scanner.HasInlineValue()) {
        options.dauer = true;
    } else if (name == "--time-base") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        const std::optional<int> row = rec::ParseTimeBase(*text);
        if (!row) {
            PrintError("Unbekannte Zeitbasis " + Quoted(*text) +
                       ": erlaubt sind 0 bis 22 oder ein Text wie \u201E10 Sekunden\u201C.");
            return Taken::kRefused;
        }
        options.timeBase = *row;
    } else if (name == "--channel") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        const std::optional<rec::YtChannel> channel = rec::ParseYtChannel(*text);
        if (!channel) {
            PrintError("Unbekannter Kanal " + Quoted(*text) +
                       ": erlaubt sind 0 bis 6 oder ein Text wie \u201EABCD-Eingang\u201C.");
            return Taken::kRefused;
        }
        options.channel = *channel;
        given.channel = true;
    } else if (name == "--sweeps") {
        const auto text = scanner.Value();
        if (!text) return Taken::kRefused;
        // There is no upper bound, and 0 is refused. So a sweeps of 0 seen later in
        // FinishSweepOptions cannot come from this option.
        const std::optional<std::int64_t> n = WholeNumberIn(*text, {"Zahl der Durchläufe", 1, std::nullopt});
        if (!n) return Taken::kRefused;
        options.sweeps = *n;
        given.sweeps = true;
    } else {
        return Taken::kNo;
    }
    return Taken::kYes;
}

// A decimal number with "." or ",".
std::optional<double> DecimalNumber(std::string text) {
    // from_chars reads only '.', so "2,5" becomes "2.5" first.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which isfinite refuses. Exponents pass: "1e3" is
    // 1000.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Equal but for the case of ASCII letters ("sehr schnell" is "Sehr Schnell").
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded. Any other byte, including parts of umlauts, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::int32_t> SpeedInterval(const std::string& text) {
    // A number from 0 to 4 is an index: "2" gives 1000 ms. "5" or "-1" fall through to the text
    // match and fail there.
    if (const std::optional<std::int64_t> index = WholeNumber(text); index && *index >= 0 && *index <= 4)
        return kSpeedIntervalsMs[*index];
    for (std::size_t i = 0; i < std::size(kSpeedTexts); ++i) {
        if (SameLetters(text, kSpeedTexts[i])) return kSpeedIntervalsMs[i];
    }
    return std::nullopt;
}

Taken TakeXyOption(OptionScanner& scanner, RecordOptions& options, Given& given) {
    const std::string& name = scanner.Name();
    if (name == "--x" || name == "--y") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        const std::optional<int> input = InputLetter(*text);
        if (!input) {
            PrintError("Unbekannter Eingang " + Quoted(*text) + " für " + name + ": erlaubt sind A, B, C oder D.");
            return Taken::kRefused;
        }
        (name == "--x" ? options.inputX : options.inputY) = *input;
    } else if (name == "--interval") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        // "0" is refused with "erlaubt sind 1 bis 3600000 Millisekunden".
        const std::optional<std::int64_t> ms = WholeNumberIn(*text, {"Messfolge", 1, kMaxIntervalMs, "Millisekunden"});
        if (!ms) return Taken::kRefused;
        // Fits 32 bits, since the range ends at 3600000.
        options.intervalMs = static_cast<std::int32_t>(*ms);
        given.interval = true;
    } else if (name == "--speed") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        const std::optional<std::int32_t> ms = SpeedInterval(*text);
        if (!ms) {
            PrintError("Unbekannte Messfolge " + Quoted(*text) +
                       ": erlaubt sind 0 bis 4 oder \"Sehr Schnell\", \"Schnell\", \"Mittel\", \"Langsam\", "
                       "\"Sehr Langsam\".");
            return Taken::kRefused;
        }
        // --interval and --speed write the same field. FinishXyOptions refuses naming both.
        options.intervalMs = *ms;
        given.speed = true;
    } else if (name == "--points") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        // The upper bound is the recorder's capacity.
        const std::optional<std::int64_t> n = WholeNumberIn(*text, {"Punktzahl", 1, rec::kXyCapacity});
        if (!n) return Taken::kRefused;
        options.points = static_cast<std::int32_t>(*n);
    } else if (name == "--seconds") {
        const std::optional<std::string> text = scanner.Value();
        if (!text) return Taken::kRefused;
        const std::optional<double> s = DecimalNumber(*text);
        // Zero, negative numbers and anything over 30 days are refused. "2,5" is taken.
        if (!s || *s <= 0 || *s > kMaxSeconds) {
            PrintError("Ungültige Dauer " + Quoted(*text) + ": erwartet wird eine Zahl von Sekunden über 0 (bis " +
                       std::to_string(static_cast<long>(kMaxSeconds)) + ").");
            return Taken::kRefused;
        }
        // Rounded to whole milliseconds: "2,5" gives 2500, and "0.0004" gives 0, which
        // FinishXyOptions then refuses as shorter than any interval.
        options.durationMs = static_cast<std::int64_t>(std::llround(*s * 1000.0));
    } else {
        return Taken::kNo;
    }
    return Taken::kYes;
}

// The checks every kind makes once all options are read.
bool SharedOptionsFit(const RecordOptions& options, const Given& given) {
    // --run-name without --into would have no run to name.
    if (given.runName && options.into.empty()) {
        PrintError("--run-name gilt nur zusammen mit --into.");
        return false;
    }
    return true;
}

std::optional<RecordOptions> FinishSweepOptions(RecordOptions options, const Given& given) {
    // With --help, no combination is checked, so "record yt --help --sweeps 3" still succeeds.
    if (options.help) return options;
    if (!SharedOptionsFit(options, given)) return std::nullopt;
    // The bit recorder takes neither a channel nor definitions.
    if (options.kind == RecordKind::kBit && (given.channel || given.def)) {
        PrintError("--channel und --def gelten nur für yt: der Bit-Schreiber zeichnet immer alle acht Eingänge auf.");
        return std::nullopt;
    }
    // --sweeps only limits a continuous recording.
    if (given.sweeps && !options.dauer) {
        PrintError("--sweeps gilt nur zusammen mit --dauer.");
        return std::nullopt;
    }
    if (!VirtualClockFitsBoard(options.virtualClock, options.board)) return std::nullopt;
    // options.sweeps is 0 only when --sweeps was not named, since the option refuses 0.
    if (options.virtualClock && options.dauer && options.sweeps == 0) {
        // Without real time to wait on, an endless recording would fill the
        // disk as fast as it can write.
        PrintError("--virtual-clock mit --dauer braucht --sweeps N.");
        return std::nullopt;
    }
    return options;
}

std::optional<RecordOptions> FinishXyOptions(RecordOptions options, const Given& given) {
    // Checked before --help, unlike the sweeps: "--interval 5 --speed 1 --help" is still refused,
    // and so is a virtual clock that does not fit the board.
    if (given.interval && given.speed) {
        PrintError("Bitte nur eines angeben: --interval oder --speed.");
        return std::nullopt;
    }
    if (!VirtualClockFitsBoard(options.virtualClock, options.board)) return std::nullopt;
    if (options.help) return options;
    if (!SharedOptionsFit(options, given)) return std::nullopt;
    // With --interval 100, "--seconds 0,05" gives 50 ms and is refused. Without --seconds,
    // durationMs is empty and nothing is checked.
    if (options.durationMs && *options.durationMs < options.intervalMs) {
        // Shorter than one interval, the recording would end before its first
        // reading and report an empty success.
        PrintError("Die Dauer ist kürzer als die Messfolge von " + std::to_string(options.intervalMs) +
                   " ms: so käme kein einziger Punkt zustande.");
        return std::nullopt;
    }
    // Read only after every other check has passed, so a call refused for other reasons opens no
    // file. Files are read in input order A to D.
    for (int input = 1; input <= 4; ++input) {
        const std::string& file = given.xyDefFiles[static_cast<std::size_t>(input - 1)];
        if (!file.empty() && !LoadDefinition(input, file, options)) return std::nullopt;
    }
    return options;
}

std::optional<RecordKind> KindNamed(const std::string& name) {
    if (name == "yt") return RecordKind::kYt;
    if (name == "bit") return RecordKind::kBit;
    if (name == "xy") return RecordKind::kXy;
    return std::nullopt;
}

}  // namespace

// Only the exact word "xy" matches. "XY" does not, just as in KindNamed.
bool IsXyRecord(const Args& args) { return !args.empty() && args[0] == "xy"; }

// Covers yt and bit only, and points to "record xy --help" for X-Y.
const char* RecordUsage() {
    return "Aufruf: movrant-cli record yt|bit [OPTIONEN]\n"
           "  yt                      die vier Analogeingänge (Y-t-Schreiber)\n"
           "  bit                     die acht Digitaleingänge (Bit-Schreiber)\n"
           "  --time-base N|TEXT      Zeitbasis: Zeile 0 bis 22 oder der Text, z. B. \"10 Sekunden\" (Vorgabe)\n"
           "  --channel N|TEXT        nur yt: Kanal 0 bis 6 oder der Text, z. B. \"ABCD-Eingang\" (Vorgabe A-Eingang)\n"
           "  --board sim|search|COMn Simulation (Vorgabe), Hardware suchen oder nur an COMn suchen\n"
           "  --def E=DATEI.def       nur yt: Definitionsdatei für Eingang E (A, B, C oder D), mehrfach möglich\n"
           "  --dauer                 ein Durchlauf nach dem anderen (yt: Rampe an den Ausgängen), bis Strg+C\n"
           "  --sweeps N              mit --dauer: nach N Durchläufen aufhören\n"
           "  --decimal ,|.           Dezimaltrennzeichen (Vorgabe: aus LC_NUMERIC/LANG)\n"
           "  --out DATEI             in DATEI schreiben statt auf die Standardausgabe\n"
           "  --into DATEI.mvx        zusätzlich als neuen Lauf in diese Versuchsdatei aufnehmen (legt sie an)\n"
           "  --run-name TEXT         mit --into: Name des Laufs (Vorgabe \"Lauf N\")\n"
           "  --serve [ADR:]PORT      die Aufzeichnung live im Browser zeigen (Vorgabe-Adresse 127.0.0.1;\n"
           "                          0.0.0.0:PORT für die Klasse); die Adressen stehen auf der Standardfehlerausgabe\n"
           "  --virtual-clock         nur mit --board sim: virtuelle Uhr, sofort und wiederholbar\n"
           "  -h, --help              diese Hilfe\n"
           "Die Optionen von \"record xy\" (X-Y-Schreiber) zeigt: movrant-cli record xy --help\n"
           "Ausgabe: je Messwert eine Zeile wie bei \"Kopieren als Text\" (Tabulatoren, CR LF), sofort geschrieben;\n"
           "eine Leerzeile zwischen den Durchläufen. Rückgabe 0 fertig, 1 keine oder verlorene Hardware, 2 ungültiger Aufruf.";
}

const char* RecordXyHelp() { return kXyHelp; }

std::optional<RecordOptions> ParseRecordOptions(const Args& args) {
    // With no arguments there is no kind, so only the usage is printed.
    if (args.empty()) {
        PrintError(RecordUsage());
        return std::nullopt;
    }
    const std::optional<RecordKind> kind = KindNamed(args[0]);
    if (!kind) {
        PrintError("Unbekannte Aufzeichnungsart " + Quoted(args[0]) + ": erlaubt sind yt, bit und xy.");
        return std::nullopt;
    }
    RecordOptions options;
    options.kind = *kind;
    const bool xy = options.kind == RecordKind::kXy;
    Given given;
    // Scanning starts at index 1, after the kind word.
    OptionScanner scanner(args, 1);
    while (scanner.Next()) {
        Taken taken = TakeSharedOption(scanner, options, given);
        if (taken == Taken::kNo) {
            // The shared options are tried first, so a kind taker never sees --board, --def and
            // the others.
            taken = xy ? TakeXyOption(scanner, options, given) : TakeSweepOption(scanner, options, given);
        }
        if (taken == Taken::kRefused) return std::nullopt;
        if (taken == Taken::kNo) {
            PrintError("Unbekannte Option: " + scanner.Typed());
            // Only X-Y adds its short usage after an unknown option.
            if (xy) PrintError(kXyUsage);
            return std::nullopt;
        }
    }
    // options is moved into the kind's final check, which returns it unchanged or nothing.
    return xy ? FinishXyOptions(std::move(options), given) : FinishSweepOptions(std::move(options), given);
}

}  // namespace movrant::cli
