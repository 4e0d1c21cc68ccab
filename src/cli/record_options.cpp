/*
 * Parses and checks the options of "movrant-cli record yt|bit" and finds the decimal separator the
 * export lines use by default. ParseRecordOptions takes the kind from the first argument, scans
 * the rest option by option, and stops at the first refused value, printing its reason. Definition
 * files named by --def are read into the options while scanning, not later. Combinations are
 * checked only after all options are read, and not at all when help was asked for.
 * LocaleDecimalSeparator asks the installed numeric locale first and falls back to the locale's
 * name when that does not answer with a comma.
 */
#include "cli/record_options.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string_view>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "common/text_codec.h"
#include "definitions/definition_reader.h"
#include "recorders/time_base_table.h"

namespace movrant::cli {
namespace {

bool LoadDefinitionOption(const std::string& value, RecordOptions& options) {
    // A value not of the form EINGANG=DATEI is refused before any file is opened.
    const std::optional<InputFile> def = InputFileValue(value);
    if (!def) {
        PrintError("Ungültige Angabe " + Quoted(value) + " für --def: erwartet wird EINGANG=DATEI, z. B. A=sensor.def.");
        return false;
    }
    const std::string& path = def->file;
    // The input counts from 1, so input 1 goes to slot 0; a second --def for the same input reads
    // into the same slot again.
    const std::size_t slot = static_cast<std::size_t>(def->input - 1);
    // Reads straight into the options; hasDefinition is set only once the file has been loaded.
    const DefinitionReadResult result = ReadDefinitionFile(path, options.definitions[slot]);
    if (!result.Loaded()) {
        // An empty message is the case where the file does not start as a definition file; any
        // other message comes from the reader in Windows-1252 and is converted for the terminal.
        if (result.message.empty()) {
            PrintError(Quoted(path) + " ist keine Definitionsdatei: die erste Zeile beginnt nicht mit \u201ESensor:\u201C.");
        } else {
            PrintError(Win1252ToUtf8(result.message));
        }
        return false;
    }
    options.hasDefinition[slot] = true;
    return true;
}

// Languages whose numbers use a decimal comma, for a locale that is named
// but not installed (newlocale then fails).
char SeparatorFromLocaleName(std::string_view name) {
    // The C and POSIX locales, and C.UTF-8 and the like, always use a point.
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return '.';
    // The language is the part before the first "_", "." or "@": "de_AT.UTF-8" gives "de",
    // "fr@euro" gives "fr".
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    // The region is the two characters after an underscore directly following the language:
    // "de_CH.UTF-8" gives "CH"; "de" and "de.UTF-8" give none.
    const std::string_view region = name.size() > language.size() + 1 && name[language.size()] == '_'
                                        ? name.substr(language.size() + 1, 2)
                                        : std::string_view();
    // Checked before the language, so "de_CH" and "it_CH" give a point while "de_DE" gives a
    // comma.
    if (region == "CH" || region == "LI") return '.';  // Swiss German and Italian use a point
    constexpr std::string_view kCommaLanguages[] = {"de", "fr", "es", "it", "nl", "pt", "ru", "pl", "cs", "sk",
                                                    "da", "sv", "fi", "nb", "nn", "no", "tr", "el", "hu", "ro",
                                                    "uk", "bg", "hr", "sl", "sr", "lt", "lv", "et", "id", "ca"};
    for (std::string_view comma : kCommaLanguages) {
        if (language == comma) return ',';
    }
    // Any language not in the list, such as "en_US", gives a point.
    return '.';
}

}  // namespace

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
           "  --virtual-clock         nur mit --board sim: virtuelle Uhr, sofort und wiederholbar\n"
           "  -h, --help              diese Hilfe\n"
           "Die Optionen von \"record xy\" (X-Y-Schreiber) zeigt: movrant-cli record xy --help\n"
           "Ausgabe: je Messwert eine Zeile wie bei \"Kopieren als Text\" (Tabulatoren, CR LF), sofort geschrieben;\n"
           "eine Leerzeile zwischen den Durchläufen. Rückgabe 0 fertig, 1 keine oder verlorene Hardware, 2 ungültiger Aufruf.";
}

char LocaleDecimalSeparator() {
    // The empty name takes the numeric locale from the environment, as setlocale does; it fails
    // when that locale is not installed.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale != static_cast<locale_t>(nullptr)) {
        const char* radix = nl_langinfo_l(RADIXCHAR, locale);
        const char separator = (radix && radix[0] == ',') ? ',' : '.';
        freelocale(locale);
        // Only a comma is final here; a point from the installed locale still lets the locale's
        // name have its say.
        if (separator == ',') return ',';
    }
    // The first variable that is set and not empty wins, in the order POSIX gives them precedence;
    // empty ones are skipped.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return SeparatorFromLocaleName(value);
    }
    return '.';
}

std::optional<RecordOptions> ParseRecordOptions(const Args& args) {
    RecordOptions options;
    if (args.empty()) {
        PrintError(RecordUsage());
        return std::nullopt;
    }
    // The kind must come first; an option before it is refused as an unknown kind.
    if (args[0] == "yt") {
        options.kind = RecordKind::kYt;
    } else if (args[0] == "bit") {
        options.kind = RecordKind::kBit;
    } else {
        PrintError("Unbekannte Aufzeichnungsart " + Quoted(args[0]) + ": erlaubt sind yt, bit und xy.");
        return std::nullopt;
    }
    bool channelGiven = false;
    bool defGiven = false;
    bool sweepsGiven = false;
    // Scanning starts after the kind, at argument 1.
    OptionScanner scanner(args, 1);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--dauer" && !scanner.HasInlineValue()) {
            options.dauer = true;
        } else if (name == "--virtual-clock" && !scanner.HasInlineValue()) {
            options.virtualClock = true;
        } else if (name == "--time-base") {
            // A missing value has already been reported when Value returns nothing.
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<int> row = rec::ParseTimeBase(*text);
            if (!row) {
                PrintError("Unbekannte Zeitbasis " + Quoted(*text) +
                           ": erlaubt sind 0 bis 22 oder ein Text wie \u201E10 Sekunden\u201C.");
                return std::nullopt;
            }
            options.timeBase = *row;
        } else if (name == "--channel") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<rec::YtChannel> channel = rec::ParseYtChannel(*text);
            if (!channel) {
                PrintError("Unbekannter Kanal " + Quoted(*text) +
                           ": erlaubt sind 0 bis 6 oder ein Text wie \u201EABCD-Eingang\u201C.");
                return std::nullopt;
            }
            options.channel = *channel;
            channelGiven = true;
        } else if (name == "--board") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            // "0" is taken as another name for the simulation; any other text is kept for the
            // board search to judge.
            options.board = *text == "0" ? "sim" : *text;
        } else if (name == "--def") {
            const auto text = scanner.Value();
            if (!text || !LoadDefinitionOption(*text, options)) return std::nullopt;
            defGiven = true;
        } else if (name == "--sweeps") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            // At least one sweep, with no upper bound.
            const std::optional<std::int64_t> n = WholeNumberIn(*text, {"Zahl der Durchläufe", 1, std::nullopt});
            if (!n) return std::nullopt;
            options.sweeps = *n;
            sweepsGiven = true;
        } else if (name == "--decimal") {
            const auto text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<char> separator = DecimalSeparatorValue(*text);
            if (!separator) return std::nullopt;
            options.decimal = *separator;
        } else if (name == "--out") {
            const std::optional<std::string> file = scanner.FileValue();
            if (!file) return std::nullopt;
            options.out = *file;
        } else {
            PrintError("Unbekannte Option: " + scanner.Typed());
            return std::nullopt;
        }
    }
    // Help returns before the cross-checks, so a call with --help prints help even when its other
    // options clash.
    if (options.help) return options;
    // Only checked here, after all options, so the order of --channel, --def and the kind's
    // options does not matter.
    if (options.kind == RecordKind::kBit && (channelGiven || defGiven)) {
        PrintError("--channel und --def gelten nur für yt: der Bit-Schreiber zeichnet immer alle acht Eingänge auf.");
        return std::nullopt;
    }
    if (sweepsGiven && !options.dauer) {
        PrintError("--sweeps gilt nur zusammen mit --dauer.");
        return std::nullopt;
    }
    if (!VirtualClockFitsBoard(options.virtualClock, options.board)) return std::nullopt;
    // sweeps 0 is the default meaning endless, so this refuses virtual time with --dauer and no
    // --sweeps.
    if (options.virtualClock && options.dauer && options.sweeps == 0) {
        // Without real time to wait on, an endless recording would fill the
        // disk as fast as it can write.
        PrintError("--virtual-clock mit --dauer braucht --sweeps N.");
        return std::nullopt;
    }
    return options;
}

}  // namespace movrant::cli
