#pragma once
// What a recorder page tells whoever follows its recordings besides its own
// chart (the classroom live view): a recording started, each record it
// kept, and that it ended. The page calls these on its tick, so an observer
// only takes note and never waits for anything.
#include "liveview/recording_log.h"
#include "recorders/samples.h"

namespace movrant::ui {

class RecordingObserver {
public:
    virtual ~RecordingObserver() = default;

    virtual void RecordingStarted(const live::RecordingSetup& setup) = 0;
    virtual void RecordKept(const rec::YtSample& sample) = 0;
    virtual void RecordKept(const rec::BitSample& sample) = 0;
    virtual void RecordKept(const rec::XyPoint& point) = 0;
    // `kind`: the page's, so an observer following another page's recording
    // can tell that this stop is not its recording's.
    virtual void RecordingStopped(live::RecordingKind kind) = 0;
};

}  // namespace movrant::ui
