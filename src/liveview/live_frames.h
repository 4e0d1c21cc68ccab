#pragma once
// The text frames of the /api/v1/live WebSocket. Each frame is one JSON
// object holding what changed since the frame before:
//
//   "state":     the state document, when it changed
//   "records":   the records kept since the last frame, to append
//   "recording": the recording's header (kind, running, id, inputs,
//                counts_per_volt) when it stopped; with "records" inside it
//                (a new recording, or a viewer's first frame) it replaces
//                everything the viewer holds
//
// All viewers that have had the last frame get the same next frame, so it is
// built once per push whatever the number of viewers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "liveview/live_state.h"
#include "liveview/recording_log.h"

namespace movrant::live {

class LiveFrames {
public:
    // What changed since the last call, as the frame for viewers that have
    // had every earlier frame; nothing when nothing changed.
    std::optional<std::string> Advance(const LiveState& state, const RecordingLog& log);

    // The first frame of a viewer that joined since: the state and the whole
    // recording as the last Advance saw them (`log` unchanged since).
    std::string First(const RecordingLog& log) const;

private:
    std::string stateJson_;
    std::uint64_t id_ = 0;
    std::size_t count_ = 0;
    bool running_ = false;
    bool started_ = false;
};

}  // namespace movrant::live
