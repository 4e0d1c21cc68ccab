#pragma once
// The live view of a command-line run: the server listening where the
// options say, and the addresses to open on standard error.
#include <memory>

#include "cli/serve_address.h"
#include "liveview/live_server.h"

namespace movrant::cli {

// The server, listening; nothing when it cannot listen (the reason is on
// standard error then).
std::unique_ptr<live::LiveServer> StartLiveView(live::LiveSource& source, const live::RecordingLog& recording,
                                                const ServeAddress& where);

}  // namespace movrant::cli
