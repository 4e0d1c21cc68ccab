// movrant-cli fit: a curve fitted to an exported recording, reproducible from
// a script with the numbers the window's label shows.
#include <string>

#include "analysis/fit.h"
#include "analysis/fit_text.h"
#include "analysis/number_text.h"
#include "cli/analysis_json.h"
#include "cli/analysis_options.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/locale_separator.h"

namespace movrant::cli {
namespace {

// Help text printed for -h or --help. It lists the names --model takes with their formulas, and
// the meaning of exit statuses 0, 1 and 2.
constexpr const char* kFitHelp =
    "Aufruf: movrant-cli fit DATEI --model NAME [--x SPALTE] [--y SPALTE] [--from X] [--to X] [--sweep N] [--json]\n"
    "Passt eine Ausgleichskurve an eine Messreihe, wie \"Kopieren als Text\" oder movrant-cli record sie\n"
    "schreiben (Spalten mit Tabulatoren, Komma oder Punkt), und zeigt jeden Parameter mit Standardfehler, R², RMSE und n.\n"
    "  --model NAME    linear       y = m·x + b\n"
    "                  proportional y = A·x\n"
    "                  quadratic    y = A·x² + B·x + C\n"
    "                  exponential  y = A·e^(−C·x) + B\n"
    "                  power        y = A·x^B (nur x > 0)\n"
    "                  sine         y = A·sin(B·x + C) + D\n"
    "                  damped-sine  y = A·e^(−x/T)·sin(B·x + C) + D\n"
    "  --x SPALTE      Spalte der x-Werte, ab 1 gezählt (Vorgabe 1)\n"
    "  --y SPALTE      Spalte der y-Werte (Vorgabe 2)\n"
    "  --from X        nur Messwerte mit x ≥ X\n"
    "  --to X          nur Messwerte mit x ≤ X\n"
    "  --sweep N       der N-te Durchlauf einer Daueraufzeichnung (Vorgabe 1)\n"
    "  --json          als ein JSON-Objekt ausgeben\n"
    "  -h, --help      diese Hilfe\n"
    "Rückgabe 0 fertig, 1 Ausgleichskurve nicht bestimmt oder nicht konvergiert,\n"
    "2 ungültiger Aufruf oder Datei nicht lesbar.\n";

// Prints a fit as plain lines: the model title with its formula, the parameter lines from
// FitLabelLines, RMSE to four significant digits, then the point count n. All numbers use the
// given decimal separator.
void PrintFit(const analysis::FitResult& fit, char separator) {
    PrintUtf8Line(std::string(analysis::ModelTitle(fit.model)) + ": " + std::string(analysis::ModelFormula(fit.model)));
    for (const std::string& line : analysis::FitLabelLines(fit, separator)) PrintUtf8Line(line);
    PrintUtf8Line("RMSE = " + analysis::FormatSignificant(fit.rmse, 4, separator));
    PrintUtf8Line("n = " + std::to_string(fit.n));
}

}  // namespace

int CmdFit(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kFitHelp);
    // Options and the series are read together; any refusal there ends with kExitRefused before
    // anything is fitted.
    const std::optional<AnalysisInput> input = ReadAnalysisInput(args, AnalysisCommand::kFit);
    if (!input) return kExitRefused;
    const AnalysisOptions& options = input->options;
    const analysis::Series& series = input->series;
    // The fit sees only the points SelectRange keeps for the --from/--to range. A failed fit
    // carries a message, which is printed on stderr, and ends with kExitFailure.
    const analysis::Outcome<analysis::FitResult> fit =
        analysis::FitCurve(analysis::SelectRange(series, options.range), options.model);
    if (!fit) {
        PrintError(fit.message());
        return kExitFailure;
    }
    // --json prints one JSON object built by FitJson. Otherwise the text form uses the locale's
    // decimal separator.
    if (options.json) {
        PrintUtf8Line(FitJson(*fit));
    } else {
        PrintFit(*fit, LocaleDecimalSeparator());
    }
    return kExitOk;
}

}  // namespace movrant::cli
