#pragma once
// One kind's recorder (Y-t, bit or X-Y) as a recording session drives it:
// started once, then ticked until it says it is done. What a tick gives is
// one face for the three, so the session owns everything around the
// recorder (output, signals, pacing, clock, sinks) once for all of them.
#include <cstdint>
#include <string>

#include "cli/record/record_sink.h"
#include "recorders/sweep.h"
#include "recorders/xy_recorder.h"

namespace movrant::cli {

struct TickStep {
    enum class What {
        kNoAnswer,   // the board did not answer: the recording ends with status 1
        kNothing,    // nothing kept this tick
        kKept,       // `record` was kept
        kNextSweep,  // a sweep ended and the next one (sweep `record.sweep`) begins
        kDone,       // the recording has run its course
    };
    What what = What::kNothing;
    KeptRecord record;
    // With kKept: the recording ends once the record is taken, and says
    // `note` on standard error when it is not empty.
    bool last = false;
    std::string note;
};

class KindRecording {
public:
    virtual ~KindRecording() = default;

    // Moves the start switch to run; the ticks' interval.
    virtual std::int32_t Start() = 0;

    // Asked before the wait for tick `tick` (1 for the first): false when the
    // recording has had its time.
    virtual bool Due(long long tick) const {
        (void)tick;
        return true;
    }

    virtual TickStep Tick() = 0;

    // The sweep's parameters for a progress display; null for X-Y.
    virtual const rec::SweepParams* Sweep() const { return nullptr; }

    // Sets back what the recording changed on the board, once it is over
    // (but not after the board was lost).
    virtual void Leave() {}

    // The sentence for a board that stopped answering, with what was kept.
    virtual std::string LostBoardText() const = 0;
};

// Nobody looks at the traces without a window.
class NoDrawing final : public rec::XyCursorSink {
public:
    void DrawSegment(int, double, double, double, double) override {}
    void ToggleCursor(rec::XyChartPoint) override {}
};

}  // namespace movrant::cli
