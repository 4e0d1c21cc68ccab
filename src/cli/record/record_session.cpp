#include "cli/record/record_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/exit_status.h"
#include "cli/record/kind_recording.h"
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
// always used; `error` is the failed open's errno.
std::string UnwritableOut(RecordKind kind, const std::string& path, int error) {
    if (kind == RecordKind::kXy) {
        return "Die Datei " + Quoted(path) + " kann nicht geschrieben werden: " + std::strerror(error);
    }
    return "Die Ausgabedatei " + Quoted(path) + " lässt sich nicht schreiben.";
}

SinkAnswer Feed(const std::vector<RecordSink*>& sinks, const KeptRecord& record) {
    for (RecordSink* sink : sinks) {
        SinkAnswer answer = sink->Take(record);
        if (answer.status != SinkAnswer::Status::kTaken) return answer;
    }
    return {};
}

void FinishAll(const std::vector<RecordSink*>& sinks) {
    for (RecordSink* sink : sinks) sink->Finish();
}

}  // namespace

int RecordSession::Run() {
    if (!options_.out.empty() && !OutFileWritable(options_.out)) {
        PrintError(UnwritableOut(options_.kind, options_.out, errno));
        return kExitRefused;
    }
    // A log must never carry simulated values as if they were measured. The
    // file is opened only once the board is there, so a run without one
    // leaves an existing file as it was.
    if (const int status = ConnectBoard(options_.board); status != kExitOk) return status;
    std::FILE* out = stdout;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> outFile(nullptr, std::fclose);
    if (!options_.out.empty()) {
        outFile.reset(std::fopen(options_.out.c_str(), "wb"));
        if (!outFile) {
            PrintError(UnwritableOut(options_.kind, options_.out, errno));
            return kExitRefused;
        }
        out = outFile.get();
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

    RecordWriter writer(out);
    std::vector<RecordSink*> sinks{&writer};
    const std::int32_t interval = recording->Start();
    std::optional<RecordProgress> progress;
    if (const rec::SweepParams* sweep = recording->Sweep()) {
        progress.emplace(*sweep, separator);
        sinks.push_back(&*progress);
    }
    sinks.insert(sinks.end(), added_.begin(), added_.end());

    TickPacer pacer(interval, options_.virtualClock ? &virtualClock : nullptr);
    for (long long tick = 1; recording->Due(tick) && pacer.WaitForTick(); ++tick) {
        const TickStep step = recording->Tick();
        switch (step.what) {
            case TickStep::What::kNothing:
                continue;
            case TickStep::What::kNextSweep:
                for (RecordSink* sink : sinks) sink->NextSweep(step.record.sweep);
                continue;
            case TickStep::What::kDone:
                break;
            case TickStep::What::kNoAnswer:
                // The board is dropped as the window drops it; the recording
                // ends here with what it kept.
                FinishAll(sinks);
                hw::CloseHardware();
                PrintError(recording->LostBoardText());
                return kExitFailure;
            case TickStep::What::kKept: {
                const SinkAnswer answer = Feed(sinks, step.record);
                if (answer.status == SinkAnswer::Status::kFailed) {
                    FinishAll(sinks);
                    PrintError(answer.message);
                    return kExitFailure;
                }
                if (answer.status == SinkAnswer::Status::kReaderGone) break;
                if (!step.last) continue;
                FinishAll(sinks);
                if (!step.note.empty()) PrintError(step.note);
                return kExitOk;
            }
        }
        break;
    }
    FinishAll(sinks);
    return kExitOk;
}

}  // namespace movrant::cli
