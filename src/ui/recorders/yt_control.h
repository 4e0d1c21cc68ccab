#pragma once
// The "TY-Schreiber" page's specifics on the shared sweep controller: the
// Y-t recorder over the four analogue inputs with a pen each, the channel
// choice that a sweep locks and that sets the Y axis, and the output ramp
// of "&Dauer".
#include <memory>

#include "recorders/yt_recorder.h"
#include "ui/recorders/sweep_control.h"

class YtPage;

namespace movrant::ui {

class YtControl final : public SweepControl {
    Q_OBJECT
public:
    YtControl(YtPage& page, RecorderEnvironment environment, QObject* parent = nullptr);
    ~YtControl() override;

    // The channel choice changed; also run after a definition was loaded or
    // removed.
    void ytchannelChange();

    const rec::YtRecorder& Recorder() const { return *recorder_; }

private:
    rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) override;
    const rec::SweepParams& Params() const override { return recorder_->Params(); }
    rec::TickOutcome Tick(rec::SegmentSink& sink, bool dauer) override;
    void Repaint(rec::SegmentSink& sink) const override;
    std::string Export(char decimalSeparator) const override;
    void BoardChanged(const hw::BoardRange& range) override;
    live::RecordingSetup ObservedSetup() const override;
    void TellKept(RecordingObserver& observer) const override;
    std::uint32_t SweepElapsedMs() const override;
    void MarkSimulationFrom() override { recorder_->MarkSimulationFrom(); }
    std::optional<std::uint32_t> SimulationFromMs() const override { return recorder_->SimulationFromMs(); }
    QList<ChartStatusLine::Piece> Values() const override;
    RunStart RunStartNow() const override;
    void ReportKept(RunObserver& observer) const override;

    rec::YtChannel Channel() const;

    YtPage& page_;
    std::unique_ptr<rec::YtRecorder> recorder_;
};

}  // namespace movrant::ui
