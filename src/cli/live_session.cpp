/*
 * Starts the live-view server and tells the user where to reach it: each viewer address on
 * standard error, and the caller's hint when the bind address is loopback only. If Listen fails,
 * the server is dropped and null is returned after its error text.
 */
#include "cli/live_session.h"

#include "cli/cli_output.h"
#include "liveview/viewer_addresses.h"

namespace movrant::cli {

std::unique_ptr<live::LiveServer> StartLiveView(live::LiveSource& source, const live::RecordingLog& recording,
                                                const ServeAddress& where, const std::string& classOption) {
    auto server = std::make_unique<live::LiveServer>(source, recording);
    if (!server->Listen(where.address, where.port)) {
        PrintError(server->ErrorText().toStdString());
        return nullptr;
    }
    for (const QString& url : live::ViewerAddresses(where.address, server->Port())) {
        PrintError("Live-Ansicht: " + url.toStdString());
    }
    if (where.address.isLoopback()) {
        PrintError("Nur auf diesem Computer erreichbar; für die Klasse: " + classOption);
    }
    return server;
}

}  // namespace movrant::cli
