#include "cli/record/record_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/exit_status.h"
#include "cli/output_file.h"
#include "cli/record/experiment_sink.h"
#include "cli/live_session.h"
#include "cli/record/kind_recording.h"
#include "cli/record/live_sink.h"
#include "cli/record/record_pacing.h"
#include "cli/record/record_progress.h"
#include "cli/record/record_writer.h"
#include "cli/record/sweep_recording.h"
#include "cli/record/xy_recording.h"
#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "hardware/core/device_kind.h"
#include "hardware/operations.h"

namespace movrant::cli {
namespace {

// The refusal of an --out that cannot be written, in the words each kind has
// always used; `error` is the failed check's or open's errno.
std::string UnwritableOut(RecordKind kind, const std::string& path, int error) {
    if (kind == RecordKind::kXy) {
        return "Die Datei " + Quoted(path) + " kann nicht geschrieben werden: " + std::strerror(error);
    }
    return "Die Ausgabedatei " + Quoted(path) + " lässt sich nicht schreiben.";
}

// A file named twice would be destroyed by the recording: the text written
// over a definition, or over the experiment it is also recorded into.
std::optional<std::string> FileNamedTwice(const RecordOptions& options) {
    for (std::size_t i = 0; i < options.definitionPaths.size(); ++i) {
        const std::string& definition = options.definitionPaths[i];
        if (!options.hasDefinition[i]) continue;
        const std::string input(1, static_cast<char>('A' + i));
        if (!options.out.empty() && SameFile(options.out, definition))
            return "Die Ausgabedatei " + Quoted(options.out) + " ist die Definitionsdatei von Eingang " + input + ".";
        if (!options.into.empty() && SameFile(options.into, definition))
            return "Die Versuchsdatei " + Quoted(options.into) + " ist die Definitionsdatei von Eingang " + input + ".";
    }
    if (!options.out.empty() && !options.into.empty() && IsExperimentFile(options.out, options.into))
        return "Die Ausgabedatei " + Quoted(options.out) + " ist die Versuchsdatei.";
    return std::nullopt;
}

SinkAnswer Feed(const std::vector<RecordSink*>& sinks, const KeptRecord& record) {
    for (RecordSink* sink : sinks) {
        SinkAnswer answer = sink->Take(record);
        if (answer.status != SinkAnswer::Status::kTaken) return answer;
    }
    return {};
}

// Every sink hears the end, even after one of them failed; the first
// failure is the one reported.
SinkAnswer FinishAll(const std::vector<RecordSink*>& sinks, RecordEnd end) {
    SinkAnswer first;
    for (RecordSink* sink : sinks) {
        SinkAnswer answer = sink->Finish(end);
        if (first.status == SinkAnswer::Status::kTaken) first = std::move(answer);
    }
    return first;
}

// How a recording ended, and what it has to say.
struct Ending {
    Ending(RecordEnd end_, int status_ = kExitOk, std::string message_ = {})
        : end(end_), status(status_), message(std::move(message_)) {}
    RecordEnd end;
    int status;
    std::string message;  // said on standard error when not empty
};


// Ticks the recording and feeds its records until it ends.
Ending Record(KindRecording& recording, const std::vector<RecordSink*>& sinks, hw::ManualClock* virtualClock,
              std::int32_t interval, TickWait* wait) {
    TickPacer pacer(interval, virtualClock, wait);
    for (long long tick = 1;; ++tick) {
        if (!recording.Due(tick)) return {RecordEnd::kTime};
        if (!pacer.WaitForTick()) return {RecordEnd::kStopped};
        const TickStep step = recording.Tick();
        switch (step.what) {
            case TickStep::What::kNothing:
                continue;
            case TickStep::What::kNextSweep:
                for (RecordSink* sink : sinks) sink->NextSweep(step.record.sweep);
                continue;
            case TickStep::What::kDone:
                return {RecordEnd::kTime};
            case TickStep::What::kNoAnswer:
                return {RecordEnd::kBoardLost, kExitFailure, recording.LostBoardText()};
            case TickStep::What::kKept: {
                SinkAnswer answer = Feed(sinks, step.record);
                if (answer.status == SinkAnswer::Status::kFailed)
                    return {RecordEnd::kFailed, kExitFailure, std::move(answer.message)};
                if (answer.status == SinkAnswer::Status::kReaderGone) return {RecordEnd::kStopped};
                if (step.last) return {RecordEnd::kCount, kExitOk, step.note};
                continue;
            }
        }
    }
}

// The --out file's descriptor, closed when the recording is over.
struct OutDescriptor {
    OutDescriptor() = default;
    OutDescriptor(const OutDescriptor&) = delete;
    OutDescriptor& operator=(const OutDescriptor&) = delete;
    ~OutDescriptor() {
        if (fd != STDOUT_FILENO && fd >= 0) close(fd);
    }
    int fd = STDOUT_FILENO;
};

}  // namespace

int RecordSession::Run() {
    if (!options_.out.empty() && !OutPathWritable(options_.out)) {
        PrintError(UnwritableOut(options_.kind, options_.out, errno));
        return kExitRefused;
    }
    if (const std::optional<std::string> twice = FileNamedTwice(options_)) {
        PrintError(*twice);
        return kExitRefused;
    }
    std::optional<ExperimentSink> experiment;
    if (!options_.into.empty() && !experiment.emplace(options_).Prepare()) return kExitRefused;

    // A log must never carry simulated values as if they were measured. The
    // output is opened only once the board is there, and only once (a named
    // pipe waits for its reader), so a run without a board leaves the file
    // system as it was.
    if (const int status = ConnectBoard(options_.board); status != kExitOk) return status;
    if (const int status = RequireBoardAnswer(); status != kExitOk) return status;
    OutDescriptor out;
    if (!options_.out.empty()) {
        out.fd = OpenOutFile(options_.out);
        if (out.fd < 0) {
            PrintError(UnwritableOut(options_.kind, options_.out, errno));
            return kExitRefused;
        }
    }
    CatchInterrupts();

    // The virtual clock starts at 0 and moves on by exactly one interval
    // before each tick; the hardware layer reads it too, so the simulation's
    // waves repeat run after run.
    hw::ManualClock virtualClock(0);
    std::optional<hw::ScopedClock> clockGuard;
    if (options_.virtualClock) clockGuard.emplace(virtualClock);

    rec::InputScales scales;
    for (std::size_t i = 0; i < scales.definitions.size(); ++i) {
        if (options_.hasDefinition[i]) scales.definitions[i] = &options_.definitions[i];
    }
    // The board set-up's row for the board found.
    scales.countsPerVolt = hw::BoardRangeFor(hw::CurrentDeviceKind()).countsPerVolt;
    const char separator = options_.decimal.value_or(LocaleDecimalSeparator());
    const std::unique_ptr<KindRecording> recording = options_.kind == RecordKind::kXy
                                                         ? MakeXyRecording(options_, scales, separator)
                                                         : MakeSweepRecording(options_, scales, separator);

    RecordWriter writer(out.fd);
    std::vector<RecordSink*> sinks{&writer};
    const std::int32_t interval = recording->Start();
    std::optional<RecordProgress> progress;
    if (const rec::SweepParams* sweep = recording->Sweep()) {
        progress.emplace(*sweep, separator);
        sinks.push_back(&*progress);
    }
    if (experiment) sinks.push_back(&*experiment);
    // The live view runs on the event loop, which turns between the ticks.
    std::optional<LiveSink> live;
    std::optional<EventLoopWait> eventLoop;
    std::unique_ptr<live::LiveServer> server;
    if (options_.serve) {
        server = StartLiveView(live.emplace(options_), live->Log(), *options_.serve, "--serve 0.0.0.0:PORT");
        if (!server) {
            recording->Leave();
            return kExitFailure;
        }
        sinks.push_back(&*live);
        eventLoop.emplace();
    }
    sinks.insert(sinks.end(), added_.begin(), added_.end());

    const RecordingStart start{hw::CurrentDeviceKind(), hw::CurrentComPort(), scales.countsPerVolt, separator,
                               &scales};
    std::vector<RecordSink*> begun;
    for (RecordSink* sink : sinks) {
        const SinkAnswer answer = sink->Begin(start);
        if (answer.status != SinkAnswer::Status::kTaken) {
            FinishAll(begun, RecordEnd::kFailed);
            recording->Leave();
            PrintError(answer.message);
            return kExitFailure;
        }
        begun.push_back(sink);
    }

    const Ending ending = Record(*recording, sinks, options_.virtualClock ? &virtualClock : nullptr, interval,
                                 eventLoop ? &*eventLoop : nullptr);
    if (ending.end == RecordEnd::kBoardLost) {
        // The board is dropped as the window drops it; the recording ends
        // here with what it kept.
        hw::CloseHardware();
    } else {
        recording->Leave();
    }
    const SinkAnswer finished = FinishAll(sinks, ending.end);
    if (!ending.message.empty()) PrintError(ending.message);
    if (ending.status != kExitOk) return ending.status;
    if (finished.status == SinkAnswer::Status::kFailed) {
        PrintError(finished.message);
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace movrant::cli
