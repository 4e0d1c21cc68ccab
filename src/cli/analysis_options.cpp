/*
 * Reads and checks the options of the fit and stats commands, then reads the named series file.
 * ParseAnalysisOptions walks the arguments with OptionScanner, converts each value and refuses the
 * first bad one with a German message. Afterwards it requires a file, a model for fit, and a range
 * whose start does not exceed its end. ReadAnalysisInput runs that parse and only then opens the
 * file, passing the chosen columns and sweep.
 */
#include "cli/analysis_options.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "cli/cli_output.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "analysis/series_file.h"
#include "common/decimal_text.h"

namespace movrant::cli {
namespace {

// Larger than any exported table is wide or long; keeps the numbers in an int.
constexpr std::int64_t kMaxColumn = 1000;
// Both limits stay below the int range, so a checked value can be narrowed to int.
constexpr std::int64_t kMaxSweep = 1000000000;

const char* Usage(AnalysisCommand command) {
    return command == AnalysisCommand::kFit
               ? "Aufruf: movrant-cli fit DATEI --model NAME [--x SPALTE] [--y SPALTE] [--from X] [--to X] "
                 "[--sweep N] [--json]"
               : "Aufruf: movrant-cli stats DATEI [--x SPALTE] [--y SPALTE] [--from X] [--to X] [--sweep N] "
                 "[--slope-at X0] [--json]";
}

// A number with "." or "," as the exports write it, finite.
std::optional<double> DecimalNumber(std::string_view text) {
    // A comma anywhere selects ',' as the separator, so "1,5" reads as 1.5 and "1.5" as 1.5.
    const ScannedDecimal number = ScanDecimal(text, text.find(',') != std::string_view::npos ? ',' : '.');
    // An underflowing number is taken with the value the scan gives; every other status is
    // refused.
    if (number.status != DecimalStatus::kValue && number.status != DecimalStatus::kUnderflow) return std::nullopt;
    return number.value;
}

std::string ModelList() {
    std::string list;
    // Joins the model names with ", " in the order of kFitModels, for the messages that list the
    // choices.
    for (const analysis::FitModel model : analysis::kFitModels) {
        if (!list.empty()) list += ", ";
        list += analysis::ModelName(model);
    }
    return list;
}

}  // namespace

std::optional<AnalysisOptions> ParseAnalysisOptions(const Args& args, AnalysisCommand command) {
    const bool fit = command == AnalysisCommand::kFit;
    AnalysisOptions options;
    bool modelGiven = false;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        // "--json=1" does not match here and ends up refused as an unknown option further down.
        if (name == "--json" && !scanner.HasInlineValue()) {
            options.json = true;
        } else if (name == "--x" || name == "--y" || name == "--sweep") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> n = WholeNumber(*text);
            const std::int64_t limit = name == "--sweep" ? kMaxSweep : kMaxColumn;
            // Zero, negative, non-whole and too-large values are refused, e.g. "--x 0" or "--sweep
            // 1000000001".
            if (!n || *n < 1 || *n > limit) {
                PrintError("Ungültige Angabe " + Quoted(*text) + " für " + name + ": erwartet wird eine ganze Zahl von 1 bis " +
                           std::to_string(limit) + (name == "--sweep" ? " (der Durchlauf)." : " (die Spalte)."));
                return std::nullopt;
            }
            const int value = static_cast<int>(*n);
            (name == "--x" ? options.columns.x : name == "--y" ? options.columns.y : options.sweep) = value;
        } else if (name == "--from" || name == "--to" || (!fit && name == "--slope-at")) {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<double> x = DecimalNumber(*text);
            if (!x) {
                PrintError("Ungültige Zahl " + Quoted(*text) + " für " + name + ".");
                return std::nullopt;
            }
            (name == "--from" ? options.range.from : name == "--to" ? options.range.to : options.slopeAt) = *x;
        } else if (fit && name == "--model") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<analysis::FitModel> model = analysis::ModelFromName(*text);
            if (!model) {
                PrintError("Unbekanntes Modell " + Quoted(*text) + ": erlaubt sind " + ModelList() + ".");
                return std::nullopt;
            }
            options.model = *model;
            modelGiven = true;
        } else if (name.starts_with("-") || !options.file.empty()) {
            PrintError("Unbekannte Option: " + scanner.Typed());
            return std::nullopt;
        } else {
            options.file = name;
        }
    }
    // Without a file the command's usage line is the message.
    if (options.file.empty()) {
        PrintError(Usage(command));
        return std::nullopt;
    }
    if (fit && !modelGiven) {
        PrintError("Welche Ausgleichskurve? --model fehlt: erlaubt sind " + ModelList() + ".");
        return std::nullopt;
    }
    // Equal bounds pass and give a range of one x value; only from greater than to is refused.
    if (options.range.from && options.range.to && *options.range.from > *options.range.to) {
        PrintError("Der Bereich ist leer: --from ist größer als --to.");
        return std::nullopt;
    }
    return options;
}

// The options are checked before the file is read, so a bad option never opens the file; the range
// is not applied to the series here.
std::optional<AnalysisInput> ReadAnalysisInput(const Args& args, AnalysisCommand command) {
    std::optional<AnalysisOptions> options = ParseAnalysisOptions(args, command);
    if (!options) return std::nullopt;
    analysis::Outcome<analysis::Series> series =
        analysis::ReadSeriesFile(options->file, options->columns, options->sweep);
    if (!series) {
        PrintError(series.message());
        return std::nullopt;
    }
    return AnalysisInput{std::move(*options), std::move(*series)};
}

}  // namespace movrant::cli
