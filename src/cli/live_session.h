#pragma once
// The live view of a command-line run: the server listening where the
// options say, and the addresses to open on standard error.
#include <memory>
#include <string>

#include "cli/serve_address.h"
#include "liveview/live_server.h"

namespace movrant::cli {

// The server, listening; nothing when it cannot listen (the reason is on
// standard error then).
// `classOption` says how to reach the class when the server listens on
// this computer only.
std::unique_ptr<live::LiveServer> StartLiveView(live::LiveSource& source, const live::RecordingLog& recording,
                                                const ServeAddress& where, const std::string& classOption);

}  // namespace movrant::cli
