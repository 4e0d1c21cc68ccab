#pragma once
// The live view's copy of the window's recordings: the most recently
// started recording of any recorder page fills the log; records and stops
// of the other pages leave it alone, so a bit sweep ending meanwhile does
// not end an X-Y recording the class is watching.
#include "liveview/recording_log.h"
#include "ui/liveview/recording_observer.h"

namespace movrant::ui {

class LiveRecordingFeed final : public RecordingObserver {
public:
    void RecordingStarted(const live::RecordingSetup& setup) override { log_.Start(setup); }
    void RecordKept(const rec::YtSample& sample) override { log_.Append(sample); }
    void RecordKept(const rec::BitSample& sample) override { log_.Append(sample); }
    void RecordKept(const rec::XyPoint& point) override { log_.Append(point); }
    void RecordingStopped(live::RecordingKind kind) override {
        if (kind == log_.Setup().kind) log_.Stop();
    }

    const live::RecordingLog& Log() const { return log_; }

private:
    live::RecordingLog log_;
};

}  // namespace movrant::ui
