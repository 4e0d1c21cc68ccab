/*
 * Runs the X-Y recorder for the command line: Start switches it to run and returns the tick
 * period, Due stops ticking once the duration is over, and Tick turns each recorder result into a
 * TickStep. A kept point becomes a record with its index and export line, taken from the last
 * point the recorder holds. The recording ends on a full memory, with a note, or once the
 * requested count of points is reached.
 */
#include "cli/record/xy_recording.h"

#include <string>

#include "recorders/board_readings.h"
#include "recorders/xy_export.h"

namespace movrant::cli {
namespace {

class XyRecording final : public KindRecording {
public:
    XyRecording(const RecordOptions& options, const rec::InputScales& scales, char separator)
        : axes_{options.inputX, options.inputY, scales},
          intervalMs_(options.intervalMs),
          points_(options.points),
          durationMs_(options.durationMs),
          separator_(separator) {}

    std::int32_t Start() override {
        recorder_.Switch(rec::StartSwitch::kRun);
        return intervalMs_;
    }

    // With no duration every tick is due; with 100 ms and 1000 ms, tick 10 (1000 ≤ 1000) is still
    // due and tick 11 is not.
    bool Due(long long tick) const override { return !durationMs_ || tick * intervalMs_ <= *durationMs_; }

    TickStep Tick() override {
        const rec::XyTickResult result = recorder_.Tick(axes_, board_, noDrawing_);
        TickStep step;
        // No answer from the board is passed on without a record.
        if (result.outcome == rec::XyTickOutcome::NoAnswer) {
            step.what = TickStep::What::kNoAnswer;
            return step;
        }
        // Shown returns the step as default-constructed, with no record and no end.
        if (result.outcome == rec::XyTickOutcome::Shown) return step;
        step.what = TickStep::What::kKept;
        // The point just kept is the last one, and its index is Count minus one.
        const rec::XyPoint& point = recorder_.Points().back();
        step.record.index = static_cast<std::size_t>(recorder_.Count() - 1);
        step.record.sample = point;
        step.record.line = rec::XyExportLine(point, axes_, separator_);
        if (result.outcome == rec::XyTickOutcome::Full) {
            step.last = true;
            step.note = "Speicher voll: " + std::to_string(recorder_.Count()) + " Punkte aufgezeichnet.";
        } else {
            // points_ 0 means no limit; with 50, the step holding the 50th point is marked last.
            step.last = points_ != 0 && recorder_.Count() >= points_;
        }
        return step;
    }

    std::string LostBoardText() const override {
        return "Die Hardware antwortet nicht mehr: Aufzeichnung nach " + std::to_string(recorder_.Count()) +
               " Punkten beendet.";
    }

private:
    rec::XyAxes axes_;
    std::int32_t intervalMs_;
    std::int32_t points_;
    std::optional<std::int64_t> durationMs_;
    char separator_;
    rec::XyRecorder recorder_;
    rec::BoardReadings board_;
    NoDrawing noDrawing_;
};

}  // namespace

std::unique_ptr<KindRecording> MakeXyRecording(const RecordOptions& options, const rec::InputScales& scales,
                                               char separator) {
    return std::make_unique<XyRecording>(options, scales, separator);
}

}  // namespace movrant::cli
