#pragma once
// The live view's state on the command line: the board read on a 10 ms
// timer of the event loop, in the I/O page's order (digital inputs, then
// A to D, stopping at the first failed reading), so the server only ever
// hands out the last reading and never waits for the board itself.
#include <QTimer>

#include <functional>
#include <string>

#include "liveview/live_source.h"
#include "liveview/live_state.h"

namespace movrant::cli {

class BoardLiveSource final : public live::LiveSource {
public:
    // `recordingText` gives the current recording's text export; without
    // one there is no recording.
    explicit BoardLiveSource(std::function<std::string()> recordingText = {});

    // Reads once at once, then every 10 ms. `lost` runs once when a reading
    // fails; the timer has stopped by then.
    void Start(std::function<void()> lost);

    live::LiveState State() const override { return state_; }
    std::string RecordingText() const override { return recordingText_ ? recordingText_() : std::string(); }

private:
    bool ReadBoard();

    std::function<std::string()> recordingText_;
    std::function<void()> lost_;
    QTimer tick_;
    live::LiveState state_;
};

}  // namespace movrant::cli
