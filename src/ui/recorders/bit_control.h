#pragma once
// The "Bit-Schreiber" page's specifics on the shared sweep controller: the
// bit recorder over the eight digital inputs, drawn in one pen.
#include <memory>

#include "recorders/bit_recorder.h"
#include "ui/recorders/sweep_control.h"

class BitPage;

namespace movrant::ui {

class BitControl final : public SweepControl {
    Q_OBJECT
public:
    BitControl(BitPage& page, RecorderEnvironment environment, QObject* parent = nullptr);
    ~BitControl() override;

    const rec::BitRecorder& Recorder() const { return *recorder_; }

private:
    rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) override;
    const rec::SweepParams& Params() const override { return recorder_->Params(); }
    rec::TickOutcome Tick(rec::SegmentSink& sink, bool dauer) override;
    void Repaint(rec::SegmentSink& sink) const override { recorder_->Repaint(sink); }
    std::string Export(char decimalSeparator) const override;
    // The inputs' axis has nothing to do with the board's range.
    void BoardChanged(const hw::BoardRange&) override {}
    live::RecordingSetup ObservedSetup() const override;
    void TellKept(RecordingObserver& observer) const override;
    std::uint32_t SweepElapsedMs() const override { return recorder_->Count() ? recorder_->ClockReading() : 0; }
    void MarkSimulationFrom() override { recorder_->MarkSimulationFrom(); }
    std::optional<std::uint32_t> SimulationFromMs() const override { return recorder_->SimulationFromMs(); }
    RunStart RunStartNow() const override;
    void ReportKept(RunObserver& observer) const override;

    std::unique_ptr<rec::BitRecorder> recorder_;
    QComboBox* timeBase_;
};

}  // namespace movrant::ui
