/*
 * Runs the Y-t or bit recorder sweep after sweep and hands each kept sample on as a KeptRecord
 * carrying its sweep number, index and export line. SweepRecording holds the tick logic: Start
 * switches the recorder to run, Tick maps each recorder outcome to a TickStep, and when a sweep
 * ends it either finishes or, with --dauer, switches to run again as the next sweep. SweepOf binds
 * one recorder type to the hooks that logic needs, and YtRecording and BitRecording add only their
 * Tick call and export line. All of them read and drive the board through one DrivenBoard, so
 * Leave knows whether the outputs were written.
 */
#include "cli/record/sweep_recording.h"

#include <string>

#include "recorders/bit_recorder.h"
#include "recorders/board_readings.h"
#include "recorders/export_text.h"
#include "recorders/yt_recorder.h"

namespace movrant::cli {
namespace {

// The board in force, noting whether the recording drove its outputs.
class DrivenBoard final : public rec::ReadingSource {
public:
    std::int32_t ReadAnalog(int input) override { return board_.ReadAnalog(input); }
    std::int32_t ReadInputs() override { return board_.ReadInputs(); }
    // The only write path, so any call, even one writing 0, marks the board as driven.
    void WriteOutputs(std::int32_t value) override {
        driven_ = true;
        board_.WriteOutputs(value);
    }
    bool Driven() const { return driven_; }

private:
    rec::BoardReadings board_;
    bool driven_ = false;
};

// The sweeps of either recorder: --dauer starts the next one at once, until
// --sweeps of them are done.
class SweepRecording : public KindRecording {
public:
    // sweep_ counts from 1, so the first sweep's records carry sweep 1.
    explicit SweepRecording(const RecordOptions& options)
        : timeBase_(options.timeBase), dauer_(options.dauer), sweeps_(options.sweeps) {}

    // The tick period is read from Params only after the recorder has been switched to run with
    // timeBase_.
    std::int32_t Start() override {
        Switch(rec::StartSwitch::kRun, timeBase_);
        return Params().intervalMs;
    }

    TickStep Tick() override {
        // Taken before the tick, so a kept record is the one at index `before`: with 5 records
        // kept, the new one is Record(5) and gets index 5.
        const std::size_t before = Count();
        TickStep step;
        switch (TickRecorder()) {
            // A failed read changes neither the sweep nor the index; the step carries no record.
            case rec::TickOutcome::kReadFailed:
                step.what = TickStep::What::kNoAnswer;
                return step;
            case rec::TickOutcome::kKept:
                step.what = TickStep::What::kKept;
                step.record = Record(before);
                step.record.sweep = sweep_;
                step.record.index = before;
                return step;
            case rec::TickOutcome::kEnded:
                break;
        }
        // The sweep ended; its last tick's record is not kept.
        Switch(rec::StartSwitch::kStop, timeBase_);
        // Without --dauer one sweep is all; sweeps_ 0 means no limit. With --sweeps 3, the end of
        // sweep 2 starts sweep 3, and the end of sweep 3 gives kDone.
        if (!dauer_ || (sweeps_ > 0 && sweep_ >= sweeps_)) {
            step.what = TickStep::What::kDone;
            return step;
        }
        // The next sweep starts in the same tick; this step carries only the new sweep number, no
        // line.
        Switch(rec::StartSwitch::kRun, timeBase_);
        ++sweep_;
        step.what = TickStep::What::kNextSweep;
        step.record.sweep = sweep_;
        return step;
    }

    // Points into the recorder's own parameters, so it stays valid only as long as this recording.
    const rec::SweepParams* Sweep() const override { return &Params(); }

    // The ramp of --dauer would otherwise stay on the outputs at its last
    // value, driving whatever hangs on them until the next program writes.
    void Leave() override {
        // Only a recording that wrote outputs resets them, so a recording that never drove the
        // board leaves them as they were.
        if (board_.Driven()) board_.WriteOutputs(0);
    }

    // Reports the current sweep number and the recorder's Count at the moment the board stopped
    // answering.
    std::string LostBoardText() const override {
        return "Die Hardware antwortet nicht mehr: die Aufzeichnung endet nach " + std::to_string(sweep_) +
               ". Durchlauf, " + std::to_string(Count()) + " Messwerten.";
    }

protected:
    // The hooks SweepOf supplies for its recorder type; Tick and LostBoardText use nothing else of
    // the recorder.
    virtual void Switch(rec::StartSwitch position, int timeBase) = 0;
    virtual rec::TickOutcome TickRecorder() = 0;
    virtual std::size_t Count() const = 0;
    virtual const rec::SweepParams& Params() const = 0;
    // Kept record `index` with its time, readings and line.
    virtual KeptRecord Record(std::size_t index) const = 0;

    // Declared in the base, so it is constructed before SweepOf's recorder_, which is given it by
    // reference.
    rec::LayerClock clock_;
    DrivenBoard board_;
    NoDrawing noDrawing_;

private:
    int timeBase_;
    // With dauer_ false, Tick ends the recording after the first sweep whatever sweeps_ holds.
    bool dauer_;
    long long sweeps_;
    long long sweep_ = 1;
};

// The parts both recorders have alike.
template <typename Recorder, typename Sample>
class SweepOf : public SweepRecording {
public:
    // The base, and with it clock_, is fully constructed before recorder_ is bound to it.
    explicit SweepOf(const RecordOptions& options) : SweepRecording(options), recorder_(clock_) {}

protected:
    void Switch(rec::StartSwitch position, int timeBase) override { recorder_.Switch(position, timeBase); }
    std::size_t Count() const override { return recorder_.Count(); }
    const rec::SweepParams& Params() const override { return recorder_.Params(); }
    // `index` must be below Count(); the sample is copied into the record next to its time and
    // line.
    KeptRecord Record(std::size_t index) const override {
        const Sample& sample = recorder_.Kept()[index];
        KeptRecord record;
        record.timeMs = sample.TimeMs;
        record.sample = sample;
        record.line = Line(sample);
        return record;
    }
    virtual std::string Line(const Sample& sample) const = 0;

    Recorder recorder_;
};

class YtRecording final : public SweepOf<rec::YtRecorder, rec::YtSample> {
public:
    YtRecording(const RecordOptions& options, const rec::InputScales& scales, char separator)
        : SweepOf(options), channel_(options.channel), ramp_(options.dauer), scales_(scales), separator_(separator) {}

private:
    // ramp_ is the --dauer flag, so the Y-t recorder drives the outputs only in continuous mode,
    // and those writes go through board_ and mark it driven.
    rec::TickOutcome TickRecorder() override { return recorder_.Tick(board_, noDrawing_, channel_, scales_, ramp_); }
    std::string Line(const rec::YtSample& sample) const override {
        return rec::YtExportLine(sample, channel_, scales_, separator_);
    }

    rec::YtChannel channel_;
    bool ramp_;  // --dauer writes the ramp to the outputs, as "Dauer" on the page does
    // A reference: the scales passed to MakeSweepRecording must outlive this recording.
    const rec::InputScales& scales_;
    char separator_;
};

class BitRecording final : public SweepOf<rec::BitRecorder, rec::BitSample> {
public:
    BitRecording(const RecordOptions& options, char separator) : SweepOf(options), separator_(separator) {}

private:
    // The bit recorder takes no channel or scales; it records all eight inputs.
    rec::TickOutcome TickRecorder() override { return recorder_.Tick(board_, noDrawing_); }
    std::string Line(const rec::BitSample& sample) const override { return rec::BitExportLine(sample, separator_); }

    char separator_;
};

}  // namespace

// kBit gives the bit recorder; any other kind, which for RecordKind is only kYt, gives the Y-t
// recorder.
std::unique_ptr<KindRecording> MakeSweepRecording(const RecordOptions& options, const rec::InputScales& scales,
                                                  char separator) {
    if (options.kind == RecordKind::kBit) return std::make_unique<BitRecording>(options, separator);
    return std::make_unique<YtRecording>(options, scales, separator);
}

}  // namespace movrant::cli
