// movrant-cli stats: the numbers "Statistik" shows for a range of an exported
// recording, and the slope at a point.
#include <string>

#include "analysis/number_text.h"
#include "analysis/slope_at.h"
#include "analysis/statistics.h"
#include "cli/analysis_json.h"
#include "cli/analysis_options.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/locale_separator.h"

namespace movrant::cli {
namespace {

constexpr const char* kStatsHelp =
    "Aufruf: movrant-cli stats DATEI [--x SPALTE] [--y SPALTE] [--from X] [--to X] [--sweep N] [--slope-at X0] [--json]\n"
    "Statistik einer Messreihe, wie \"Kopieren als Text\" oder movrant-cli record sie schreiben: Anzahl,\n"
    "Minimum, Maximum, Mittelwert, Standardabweichung (n − 1), Fläche unter der Kurve (Trapezregel)\n"
    "und Steigung der Ausgleichsgeraden.\n"
    "  --x SPALTE      Spalte der x-Werte, ab 1 gezählt (Vorgabe 1)\n"
    "  --y SPALTE      Spalte der y-Werte (Vorgabe 2)\n"
    "  --from X        nur Messwerte mit x ≥ X\n"
    "  --to X          nur Messwerte mit x ≤ X\n"
    "  --sweep N       der N-te Durchlauf einer Daueraufzeichnung (Vorgabe 1)\n"
    "  --slope-at X0   dazu die Steigung bei X0: Ausgleichsgerade durch den Messwert, der X0 am nächsten\n"
    "                  liegt, und je zwei Nachbarn (aus dem ganzen Durchlauf, auch außerhalb von --from/--to)\n"
    "  --json          als ein JSON-Objekt ausgeben\n"
    "  -h, --help      diese Hilfe\n"
    "Rückgabe 0 fertig, 1 zu wenige Messwerte im Bereich oder Steigung nicht bestimmt,\n"
    "2 ungültiger Aufruf oder Datei nicht lesbar.\n";

// The number of significant digits for every number in the text output.
constexpr int kDigits = 6;

// slopeAtX is dereferenced only when slopeAt is set. CmdStats sets slopeAt only when
// options.slopeAt exists, so the two are always present together.
void PrintStatistics(const analysis::RangeStatistics& s, std::optional<double> slopeAtX,
                     std::optional<double> slopeAt, char separator) {
    const auto number = [separator](double v) { return analysis::FormatSignificant(v, kDigits, separator); };
    PrintUtf8Line("n = " + std::to_string(s.n));
    PrintUtf8Line("Minimum = " + number(s.min));
    PrintUtf8Line("Maximum = " + number(s.max));
    PrintUtf8Line("Mittelwert = " + number(s.mean));
    PrintUtf8Line("Standardabweichung = " + number(s.stddev));
    PrintUtf8Line("Fläche = " + number(s.area));
    // A missing regression slope is printed as words, not as a number.
    PrintUtf8Line("Steigung = " + (s.slope ? number(*s.slope) : std::string("nicht bestimmt (alle x gleich)")));
    if (slopeAt) PrintUtf8Line("Steigung bei x = " + number(*slopeAtX) + ": " + number(*slopeAt));
}

}  // namespace

int CmdStats(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kStatsHelp);
    // Parses the options and reads the series. When it refuses, nothing is returned and the status
    // is 2.
    const std::optional<AnalysisInput> input = ReadAnalysisInput(args, AnalysisCommand::kStats);
    if (!input) return kExitRefused;
    const AnalysisOptions& options = input->options;
    const analysis::Series& series = input->series;
    const analysis::Outcome<analysis::RangeStatistics> stats =
        analysis::ComputeStatistics(analysis::SelectRange(series, options.range));
    if (!stats) {
        PrintError(stats.message());
        return kExitFailure;
    }
    std::optional<double> slopeAt;
    if (options.slopeAt) {
        // The tangent needs the neighbours on both sides, also beyond the range.
        const analysis::Outcome<double> slope = analysis::SlopeAt(series, *options.slopeAt);
        if (!slope) {
            PrintError(slope.message());
            return kExitFailure;
        }
        slopeAt = *slope;
    }
    if (options.json) {
        PrintUtf8Line(StatisticsJson(*stats, slopeAt));
    } else {
        // Only the text output follows the user's decimal separator. StatisticsJson does not take
        // it.
        PrintStatistics(*stats, options.slopeAt, slopeAt, LocaleDecimalSeparator());
    }
    return kExitOk;
}

}  // namespace movrant::cli
