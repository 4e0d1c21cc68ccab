/*
 * Owns the LiveServer while the live view is on: TurnOn creates it and keeps it only once it
 * listens, and TurnOff destroys it. The server's viewer count is forwarded as a signal. Port,
 * Addresses and Viewers give 0 or empty while off.
 */
#include "ui/liveview/live_view_switch.h"

#include "liveview/viewer_addresses.h"

namespace movrant::ui {

LiveViewSwitch::LiveViewSwitch(live::LiveSource& source, const live::RecordingLog& recording, QObject* parent)
    : QObject(parent), source_(source), recording_(recording) {}

LiveViewSwitch::~LiveViewSwitch() = default;

bool LiveViewSwitch::TurnOn(quint16 port) {
    // An already running view is left as it is, even if `port` differs.
    if (server_) return true;
    auto server = std::make_unique<live::LiveServer>(source_, recording_);
    // On failure the new server is discarded when `server` goes out of scope, and only its error
    // text is kept.
    if (!server->Listen(QHostAddress(QHostAddress::AnyIPv4), port)) {
        error_ = server->ErrorText();
        return false;
    }
    error_.clear();
    connect(server.get(), &live::LiveServer::viewerCountChanged, this, &LiveViewSwitch::viewerCountChanged);
    server_ = std::move(server);
    emit switched(true);
    return true;
}

void LiveViewSwitch::TurnOff() {
    if (!server_) return;
    server_.reset();
    // The zero count is sent before switched(false), so displays show no viewers once the server
    // is gone.
    emit viewerCountChanged(0);
    emit switched(false);
}

quint16 LiveViewSwitch::Port() const { return server_ ? server_->Port() : 0; }

QStringList LiveViewSwitch::Addresses() const {
    return server_ ? live::ViewerAddresses(server_->Address(), server_->Port()) : QStringList();
}

int LiveViewSwitch::Viewers() const { return server_ ? server_->ViewerCount() : 0; }

}  // namespace movrant::ui
