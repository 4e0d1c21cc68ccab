/*
 * Puts each kept record into a new run of an experiment file, beside the text output. Prepare
 * comes first: for a path that does not exist it only checks that the file could be made, and an
 * existing file is opened for writing and kept. Begin creates the file if needed and starts a run
 * from the options, the board's start data and the loaded definitions. Take appends each sample,
 * and Finish closes the run with the mapped end. File problems are told once through TellOnce.
 * They never stop the recording, but they make Finish report a failure.
 */
#include "cli/record/experiment_sink.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "cli/cli_output.h"
#include "cli/output_file.h"
#include "experiment/run_writer.h"

namespace movrant::cli {
namespace {

exp::RunKind RunKindOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::kYt: return exp::RunKind::kYt;
        case RecordKind::kBit: return exp::RunKind::kBit;
        case RecordKind::kXy: return exp::RunKind::kXy;
    }
    // Reached only for a value outside the enumerators.
    return exp::RunKind::kYt;
}

exp::RunEnd RunEndOf(RecordEnd end) {
    switch (end) {
        case RecordEnd::kTime: return exp::RunEnd::kTime;
        case RecordEnd::kCount: return exp::RunEnd::kCount;
        case RecordEnd::kStopped: return exp::RunEnd::kStopped;
        case RecordEnd::kBoardLost: return exp::RunEnd::kBoardLost;
        // A failed recording is stored as an aborted run.
        case RecordEnd::kFailed: return exp::RunEnd::kAborted;
    }
    return exp::RunEnd::kAborted;
}

exp::RunSettings SettingsOf(const RecordOptions& options, const RecordingStart& start) {
    exp::RunSettings settings;
    settings.kind = RunKindOf(options.kind);
    settings.name = options.runName;
    settings.timeBase = options.timeBase;
    settings.continuous = options.dauer;
    settings.channel = options.channel;
    settings.xyIntervalMs = options.intervalMs;
    settings.inputX = options.inputX;
    settings.inputY = options.inputY;
    settings.deviceKind = start.deviceKind;
    settings.comPort = start.comPort;
    settings.countsPerVolt = start.countsPerVolt;
    settings.decimalSeparator = start.decimalSeparator;
    return settings;
}

// A new file's title: its name without the extension, as a teacher named it.
std::string TitleFor(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

bool ExperimentSink::Prepare() {
    struct stat info {};
    // Any stat failure is taken as "no file yet". OutPathWritable then decides whether one could
    // be created there.
    if (stat(options_.into.c_str(), &info) != 0) {
        // Made in Begin, once the board answered; a folder that cannot take
        // it is said now, before anything is measured.
        if (OutPathWritable(options_.into)) return true;
        PrintError("Die Versuchsdatei " + Quoted(options_.into) + " lässt sich nicht anlegen: " +
                   std::strerror(errno));
        return false;
    }
    exp::ExperimentFile::Opened opened = exp::ExperimentFile::Open(options_.into, exp::ExperimentFile::Access::kWrite);
    if (!opened.file) {
        PrintError(exp::ProblemMessage(opened.problem, options_.into));
        return false;
    }
    // A file that can only be opened read-only is refused as kNewer, with its format version,
    // before any measurement starts.
    if (opened.file->ReadOnly()) {
        PrintError(exp::ProblemMessage(exp::FileProblem(exp::OpenProblem::kNewer, {}, opened.file->FormatVersion()),
                                       options_.into));
        return false;
    }
    file_ = std::move(opened.file);
    return true;
}

SinkAnswer ExperimentSink::Failed(const std::string& why) const {
    return {SinkAnswer::Status::kFailed, why};
}

SinkAnswer ExperimentSink::Begin(const RecordingStart& start) {
    if (!file_) {
        // The title is the file name without its extension: "pendel.mvx" gets the title "pendel".
        exp::ExperimentFile::Opened opened = exp::ExperimentFile::Create(options_.into, TitleFor(options_.into));
        if (!opened.file) return Failed(exp::ProblemMessage(opened.problem, options_.into));
        file_ = std::move(opened.file);
    }
    std::vector<exp::RunDefinition> definitions;
    // Only inputs whose definition loaded are passed, in input order A to D. hasDefinition and
    // definitionFiles share the same index.
    for (std::size_t i = 0; i < options_.hasDefinition.size(); ++i) {
        if (options_.hasDefinition[i]) definitions.push_back(options_.definitionFiles[i]);
    }
    exp::ExperimentFile::Started started = file_->StartRun(SettingsOf(options_, start), definitions);
    if (!started.writer) return Failed(exp::ProblemMessage(started.problem, options_.into));
    run_ = std::move(started.writer);
    return {};
}

SinkAnswer ExperimentSink::Take(const KeptRecord& record) {
    // The sweep number is narrowed to 32 bits for the writer.
    const auto sweep = static_cast<std::int32_t>(record.sweep);
    const bool taken = std::visit(
        [&](const auto& sample) {
            // X-Y points carry no sweep. Y-t and bit samples are appended with their sweep number.
            if constexpr (std::is_same_v<std::decay_t<decltype(sample)>, rec::XyPoint>) {
                return run_->Append(sample);
            } else {
                return run_->Append(sample, sweep);
            }
        },
        record.sample);
    // A full disk: the recording goes on (its text is whole), the user is
    // told once, and the run keeps what reached the file.
    if (const std::optional<std::string> problem = run_->TakeProblem()) TellOnce(*problem);
    // Even when the file refuses a sample, Take answers success, so the text output goes on
    // unchanged.
    if (!taken) {
        TellOnce("Die Versuchsdatei " + Quoted(options_.into) +
                 " nimmt keine Messwerte mehr an. Die Aufzeichnung läuft weiter; was schon im Versuch steht, bleibt "
                 "erhalten.");
    }
    return {};
}

// The file's own message already says that the recording goes on.
void ExperimentSink::TellOnce(const std::string& problem) {
    // Only the first problem is printed. told_ later tells Finish that the run is incomplete.
    if (told_) return;
    told_ = true;
    PrintError(problem);
}

SinkAnswer ExperimentSink::Finish(RecordEnd end) {
    // Without a run (Begin never got that far), Finish reports success and writes nothing.
    if (!run_) return {};
    const bool finished = run_->Finish(RunEndOf(end));
    if (const std::optional<std::string> problem = run_->TakeProblem()) TellOnce(*problem);
    // Releases the writer at once, before file_, whatever happens next.
    run_.reset();
    // A problem told at any time, not just a failing Finish, marks the run incomplete.
    if (finished && !told_) return {};
    // The text is whole, but the run is not: no success to report.
    return Failed("Der Lauf in der Versuchsdatei " + Quoted(options_.into) + " ist unvollständig.");
}

}  // namespace movrant::cli
