// movrant-cli export: one run of an experiment file as the text its
// recording gave, through the recorders' own export.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/experiment_opening.h"
#include "cli/locale_separator.h"
#include "cli/option_scanner.h"
#include "cli/option_values.h"
#include "cli/output_file.h"
#include "cli/record/record_writer.h"
#include "experiment/run_export.h"

namespace movrant::cli {
namespace {

// Full help text, printed whenever AsksForHelp sees a help request. Its status lines match how
// CmdExport returns kExitOk on success, kExitFailure on a failed write or close, and kExitRefused
// for everything else.
constexpr const char* kExportHelp =
    "Aufruf: movrant-cli export DATEI.mvx --run NR [--decimal ,|.] [--out DATEI]\n"
    "Schreibt einen Lauf eines Versuchs als Text, Byte für Byte so, wie \"movrant-cli record\" ihn bei\n"
    "der Aufnahme schrieb, mit den Definitionsdateien von damals: eine Zeile je Messwert wie bei\n"
    "\"Kopieren als Text\", eine Leerzeile zwischen den Durchläufen. Die Versuchsdatei wird nur gelesen.\n"
    "  --run NR         der Lauf, Nummer wie bei \"movrant-cli runs\"\n"
    "  --decimal ,|.    Dezimaltrennzeichen (Vorgabe: das der Aufnahme, sonst aus LC_NUMERIC/LANG)\n"
    "  --out DATEI      in DATEI schreiben statt auf die Standardausgabe\n"
    "  -h, --help       diese Hilfe\n"
    "Status: 0 fertig, 1 Schreiben fehlgeschlagen, 2 ungültiger Aufruf, unbekannter Lauf oder keine\n"
    "einwandfreie Versuchsdatei (sie bleibt unverändert).\n";

// Short usage line printed on stderr when an argument is unknown, or when the file or --run is
// missing.
constexpr const char* kExportUsage = "Aufruf: movrant-cli export DATEI.mvx --run NR [--decimal ,|.] [--out DATEI]";

// Parsed command line. run stays 0 until a valid --run is seen, and an empty path or out means the
// item was not given.
struct ExportOptions {
    std::string path;
    exp::RunId run = 0;
    // Set only by --decimal. When it is empty, the separator falls back to the recording's, then
    // to the locale's.
    std::optional<char> decimal;
    std::string out;
};

// Walks the arguments once and returns nullopt at the first refused one, which the caller maps to
// kExitRefused. A later --run, --decimal or --out replaces an earlier one.
std::optional<ExportOptions> ParseExportOptions(const Args& args) {
    ExportOptions options;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        if (name == "--run") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            const std::optional<std::int64_t> id = WholeNumber(*text);
            // Run numbers start at 1, so 0, negative values and non-numbers are refused here. This
            // also keeps 0 free as the "not given" marker checked after the loop.
            if (!id || *id < 1) {
                PrintError("Ungültige Laufnummer " + Quoted(*text) + ": erwartet wird eine ganze Zahl ab 1.");
                return std::nullopt;
            }
            options.run = *id;
        } else if (name == "--decimal") {
            const std::optional<std::string> text = scanner.Value();
            if (!text) return std::nullopt;
            options.decimal = DecimalSeparatorValue(*text);
            if (!options.decimal) return std::nullopt;
        } else if (name == "--out") {
            const std::optional<std::string> file = scanner.FileValue();
            if (!file) return std::nullopt;
            options.out = *file;
        } else if (name.starts_with("-") || !options.path.empty()) {
            PrintError("Unbekannte Option: " + scanner.Typed());
            PrintError(kExportUsage);
            return std::nullopt;
        } else {
            options.path = name;
        }
    }
    // Both the file and --run are required. run 0 can only mean --run was absent, since values
    // below 1 were refused above.
    if (options.path.empty() || options.run == 0) {
        PrintError(kExportUsage);
        return std::nullopt;
    }
    return options;
}

// Whether `out` is the experiment file itself (or its log), which opening
// it for writing would empty.
}  // namespace

int CmdExport(const Args& args) {
    // Help is checked before parsing, so a help request wins over any invalid argument beside it.
    if (AsksForHelp(args)) return PrintHelp(kExportHelp);
    const std::optional<ExportOptions> options = ParseExportOptions(args);
    if (!options) return kExitRefused;
    if (!options->out.empty()) {
        // The --out checks run before the experiment is opened, so a bad output path is refused
        // without reading the experiment and without touching any file.
        if (IsExperimentFile(options->out, options->path)) {
            PrintError("Die Ausgabedatei " + Quoted(options->out) + " ist der Versuch selbst.");
            return kExitRefused;
        }
        if (!OutPathWritable(options->out)) {
            PrintError("Die Ausgabedatei " + Quoted(options->out) + " lässt sich nicht schreiben.");
            return kExitRefused;
        }
    }

    // Opened for reading only; a null result ends with kExitRefused.
    const std::unique_ptr<exp::ExperimentFile> file = OpenExperimentForReading(options->path);
    if (!file) return kExitRefused;
    // A result without a value is either a read problem, reported through PrintExperimentProblem,
    // or simply no run with that number.
    const exp::Result<exp::StoredRun> run = file->ReadRun(options->run);
    if (!run.value) {
        if (run.problem) {
            PrintExperimentProblem(run.problem, options->path);
        } else {
            PrintError("Im Versuch " + Quoted(options->path) + " gibt es keinen Lauf " + std::to_string(options->run) +
                       ".");
        }
        return kExitRefused;
    }
    const char kept = run.value->info.settings.decimalSeparator;
    // Precedence is --decimal, then the separator kept with the recording when it is non-zero,
    // then the locale's. Example: a run recorded with ',' and no --decimal exports with ','; a run
    // whose stored separator is 0 takes LocaleDecimalSeparator().
    const char separator = options->decimal.value_or(kept != 0 ? kept : LocaleDecimalSeparator());
    // The whole text is built in memory first, so a failed export writes nothing and leaves an
    // existing --out file as it was.
    const exp::Result<std::string> text = exp::RunExportText(*run.value, separator);
    if (!text.value) {
        PrintExperimentProblem(text.problem, options->path);
        return kExitRefused;
    }

    // Only now, with the text at hand, is an existing --out file replaced.
    int out = STDOUT_FILENO;
    if (!options->out.empty()) {
        // A negative descriptor means the file could not be opened. Without --out, standard output
        // is used.
        out = OpenOutFile(options->out);
        if (out < 0) {
            PrintError("Die Ausgabedatei " + Quoted(options->out) + " lässt sich nicht schreiben.");
            return kExitRefused;
        }
    }
    // A reader that went away shows as EPIPE.
    signal(SIGPIPE, SIG_IGN);
    RecordWriter writer(out);
    // Only kFailed turns the result into kExitFailure; any other status counts as done.
    const RecordWriter::Status written = writer.Write(*text.value);
    if (written == RecordWriter::Status::kFailed) {
        PrintError("Schreiben fehlgeschlagen: " + writer.Reason());
        return kExitFailure;
    }
    // Standard output is never closed here. For a file, a failed close is treated like a failed
    // write and returns kExitFailure.
    if (out != STDOUT_FILENO && close(out) != 0) {
        PrintError("Schreiben fehlgeschlagen: die Ausgabedatei " + Quoted(options->out) + " ließ sich nicht schließen.");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace movrant::cli
