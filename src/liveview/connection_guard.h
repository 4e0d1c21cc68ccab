#pragma once
// The TCP side of the live server. Qt HttpServer 6.4 has no hooks for the
// size of a request head, the number of WebSocket viewers or idle
// connections, and it hands every WebSocket upgrade to its WebSocket side
// whatever the path. So the listening socket it is bound to is this one:
// each new connection is held back until its head has arrived, and only
// then passed on. What it refuses, it answers itself, with a fixed response
// and the connection closed:
//   431  the head is longer than the limit (it never reaches the server)
//   405  an upgrade with another method than GET
//   404  an upgrade to another path than the live feed, and any path with
//        a percent sign, a backslash or ".." (the HTTP server would decode
//        it, and only the few names it serves, as written, are wanted)
//   503  an upgrade while all viewer places are taken
//   413  a body longer than the head limit follows the head (the HTTP server
//        would keep all of it in memory before answering)
// A connection that receives nothing for the idle time-out is closed. The
// HTTP server still parses every request it is passed; this class only finds
// the head's end and reads the request line and the upgrade headers
// (request_head.h).
#include <QByteArray>
#include <QTcpServer>

#include <chrono>

class QTcpSocket;

namespace movrant::live {

struct GuardLimits {
    qsizetype maxHeadBytes = 8 * 1024;
    int maxViewers = 64;
    std::chrono::milliseconds idleTimeout{60000};
};

// The one path a WebSocket may be opened on.
inline constexpr const char* kLivePath = "/api/v1/live";

class GuardedTcpServer final : public QTcpServer {
public:
    explicit GuardedTcpServer(const GuardLimits& limits, QObject* parent = nullptr);

    // WebSocket connections passed on and still open: viewers, and upgrades
    // on their way to becoming viewers.
    int ViewerConnections() const { return viewerConnections_; }

    // The HTTP server answered the one request of `socket`'s plain
    // connection; anything that follows on it is dropped unread.
    static void MarkAnswered(QTcpSocket* socket);

    // A fixed response with the headers every response carries (the
    // connection is closed after it).
    static QByteArray RefusalResponse(int status);

protected:
    void incomingConnection(qintptr handle) override;

private:
    friend class ConnectionWatch;
    GuardLimits limits_;
    int viewerConnections_ = 0;
};

}  // namespace movrant::live
