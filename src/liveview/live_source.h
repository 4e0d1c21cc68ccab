#pragma once
// What the live view asks of the front end that owns the board (the window,
// or movrant-cli): the state it last read and the text export of the current
// recording. The server calls these on the front end's event-loop thread,
// between its ticks; they answer from what the front end already holds and
// never read the board, so a viewer can never delay an I/O or recorder tick.
#include <string>

#include "liveview/live_state.h"

namespace movrant::live {

class LiveSource {
public:
    virtual ~LiveSource() = default;

    // The state of the last I/O tick (MakeLiveState builds it).
    virtual LiveState State() const = 0;

    // The current recording exactly as the recorder's "Kopieren als Text"
    // gives it (recorders/export_text.h): CR LF lines, tab-separated, the
    // front end's decimal separator; empty without kept records.
    virtual std::string RecordingText() const = 0;
};

}  // namespace movrant::live
