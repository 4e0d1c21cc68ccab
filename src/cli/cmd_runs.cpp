// movrant-cli runs: the runs of an experiment file, in recording order.
#include <cstdio>
#include <memory>
#include <string>

#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/experiment_opening.h"
#include "cli/option_scanner.h"
#include "common/json_string.h"

namespace movrant::cli {
namespace {

// Ends in a line break, so PrintHelp writes it unchanged. The JSON shape it promises is the one
// RunsJson builds.
constexpr const char* kRunsHelp =
    "Aufruf: movrant-cli runs DATEI.mvx [--json]\n"
    "Zeigt die Läufe eines Versuchs in der Reihenfolge der Aufnahme: Nummer, Art (yt, bit, xy),\n"
    "Messwerte (ohne die Leerzeilen zwischen Durchläufen), wie der Lauf endete, Beginn und Name.\n"
    "Die Datei wird nur gelesen.\n"
    "  --json       als JSON: {\"runs\": [{\"id\": 1, \"kind\": \"yt\", \"name\": \"Lauf 1\", \"started\": \"...\",\n"
    "               \"records\": 500, \"ended\": \"time\"}]}; ended: time, count, stopped, board_lost,\n"
    "               aborted oder null (zeichnet noch auf)\n"
    "  -h, --help   diese Hilfe\n"
    "Status: 0 fertig, 2 ungültiger Aufruf oder keine einwandfreie Versuchsdatei (sie bleibt unverändert).\n";

// Goes to standard error after a refused call. It has no closing line break because PrintError
// ends the line itself.
constexpr const char* kRunsUsage = "Aufruf: movrant-cli runs DATEI.mvx [--json]";

// German words for the end column of the text table; a run without an end is still recording. The
// empty string at the end is reached only for a value outside the listed enumerators.
std::string EndWords(const std::optional<exp::RunEnd>& end) {
    if (!end) return "zeichnet auf";
    switch (*end) {
        case exp::RunEnd::kTime: return "Zeit um";
        case exp::RunEnd::kCount: return "Anzahl erreicht";
        case exp::RunEnd::kStopped: return "gestoppt";
        case exp::RunEnd::kBoardLost: return "Hardware verloren";
        case exp::RunEnd::kAborted: return "abgebrochen";
    }
    return {};
}

// Builds the --json object by hand: entries are joined with ", " and texts go through JsonString.
// A run still recording gets a bare JSON null for "ended" instead of a string. Two runs give
// {"runs": [{...}, {...}]}; no runs give {"runs": []}.
std::string RunsJson(const std::vector<exp::RunInfo>& runs) {
    std::string json = "{\"runs\": [";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const exp::RunInfo& run = runs[i];
        if (i > 0) json += ", ";
        json += "{\"id\": " + std::to_string(run.id);
        json += ", \"kind\": " + JsonString(exp::RunKindText(run.settings.kind));
        json += ", \"name\": " + JsonString(run.settings.name);
        json += ", \"started\": " + JsonString(run.settings.started);
        json += ", \"records\": " + std::to_string(run.records);
        json += ", \"ended\": " + (run.end ? JsonString(exp::RunEndText(*run.end)) : std::string("null")) + "}";
    }
    return json + "]}";
}

// "  3  yt     500 Messwerte  Zeit um            2026-03-04T10:15:30+01:00  Lauf 3"
std::string RunLine(const exp::RunInfo& run) {
    char columns[96];
    // Fixed-width columns make the table line up: the id is right-aligned in 3, the kind
    // left-aligned in 3, the record count right-aligned in 7 and the end words left-aligned in 17.
    // The longest end words, "Hardware verloren", fill those 17 exactly. snprintf cuts at 95
    // characters rather than write past the buffer.
    std::snprintf(columns, sizeof columns, "%3lld  %-3s  %7lld Messwerte  %-17s  ", static_cast<long long>(run.id),
                  std::string(exp::RunKindText(run.settings.kind)).c_str(), static_cast<long long>(run.records),
                  EndWords(run.end).c_str());
    // The start time and the name come last and are unpadded, so a long name cannot push other
    // columns out of line.
    return columns + run.settings.started + "  " + run.settings.name;
}

}  // namespace

int CmdRuns(const Args& args) {
    if (AsksForHelp(args)) return PrintHelp(kRunsHelp);
    std::string path;
    bool json = false;
    OptionScanner scanner(args);
    while (scanner.Next()) {
        const std::string& name = scanner.Name();
        // Only the bare switch counts. "--json=1" falls to the next branch and is refused as an
        // unknown option.
        if (name == "--json" && !scanner.HasInlineValue()) {
            json = true;
        } else if (name.starts_with("-") || !path.empty()) {
            PrintError("Unbekannte Option: " + scanner.Typed());
            PrintError(kRunsUsage);
            return kExitRefused;
        } else {
            path = name;
        }
    }
    if (path.empty()) {
        PrintError(kRunsUsage);
        return kExitRefused;
    }
    // On failure OpenExperimentForReading has already printed the reason, so only the status is
    // returned here.
    const std::unique_ptr<exp::ExperimentFile> file = OpenExperimentForReading(path);
    if (!file) return kExitRefused;
    const exp::Result<std::vector<exp::RunInfo>> runs = file->Runs();
    if (!runs.value) {
        PrintExperimentProblem(runs.problem, path);
        return kExitRefused;
    }
    if (json) {
        PrintUtf8Line(RunsJson(*runs.value));
        return kExitOk;
    }
    // The title line is optional: a failed Info() or an empty title just leaves the line out and
    // does not refuse the call. JSON output never reaches this step.
    const exp::Result<exp::ExperimentInfo> info = file->Info();
    if (info.value && !info.value->title.empty()) PrintUtf8Line("Versuch " + Quoted(info.value->title));
    if (runs.value->empty()) PrintUtf8Line("Keine Läufe.");
    for (const exp::RunInfo& run : *runs.value) PrintUtf8Line(RunLine(run));
    return kExitOk;
}

}  // namespace movrant::cli
