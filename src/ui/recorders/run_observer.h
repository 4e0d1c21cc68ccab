#pragma once
// What a recorder page's controller tells whoever keeps its runs (the open
// experiment): a recording started, each record as it is kept, and how the
// recording ended. Without an observer the pages behave as they always did.
#include <cstdint>
#include <vector>

#include "recorders/samples.h"
#include "recorders/time_base_table.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_channel.h"

namespace movrant::ui {

// The page's choices at the moment its start switch started a recording.
struct RunStart {
    enum class Kind { kYt, kBit, kXy };
    Kind kind = Kind::kYt;
    // "&Dauer": the next sweep of the recording going on, not a new one.
    bool nextSweep = false;
    int timeBase = rec::kDefaultTimeBase;
    bool continuous = false;
    rec::YtChannel channel = rec::YtChannel::A;
    std::int32_t xyIntervalMs = 0;
    int inputX = 1;
    int inputY = 2;
    std::vector<std::uint32_t> penColors;  // 0xRRGGBB
};

// How a recording ended: its sweep or its memory used up, or stopped by the user.
enum class RunStop { kTime, kCount, kStopped };

class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void RunStarted(const RunStart& start) = 0;
    virtual void RecordKept(const rec::YtSample&) {}
    virtual void RecordKept(const rec::BitSample&) {}
    virtual void RecordKept(const rec::XyPoint&) {}
    // Also said when no recording runs (the switch moved down after the
    // end was told); it then means nothing.
    virtual void RunEnded(RunStop stop) = 0;
    // The board was lost: the recording goes on, and the records from the
    // next one on come from the simulation.
    virtual void SimulationFromHere() {}
    // The chart has painted its grid and is about to get the current
    // recording: what lies under it is drawn now.
    virtual void ChartPainted() {}
};

}  // namespace movrant::ui
