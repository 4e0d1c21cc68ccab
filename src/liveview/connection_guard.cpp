#include "liveview/connection_guard.h"

#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <string_view>

#include "liveview/request_head.h"
#include "liveview/response_headers.h"

namespace movrant::live {

namespace {
// The watch's name among its socket's children (it has no meta-object of
// its own for findChild to tell it by).
const QString kWatchName = QStringLiteral("movrant-connection-watch");
}  // namespace

// One connection, from its accept until it is closed: a child of its socket,
// so it lives exactly as long as the socket does.
class ConnectionWatch final : public QObject {
public:
    enum class Phase {
        kHolding,   // waiting for the head; the HTTP server has not seen it
        kPlain,     // passed on as an ordinary request
        kAnswered,  // its one request is answered; the socket is closing
        kViewer,    // passed on as a WebSocket upgrade
        kRefused,   // answered here; the socket is closing
    };

    ConnectionWatch(QTcpSocket* socket, GuardedTcpServer* server)
        : QObject(socket), socket_(socket), server_(server) {
        setObjectName(kWatchName);
        idle_.setSingleShot(true);
        idle_.setInterval(server->limits_.idleTimeout);
        connect(&idle_, &QTimer::timeout, this, [this] { socket_->abort(); });
        // Connected before the HTTP server connects, so this runs first on
        // every arrival and can drop what must not reach it.
        connect(socket, &QTcpSocket::readyRead, this, [this] { OnReadyRead(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            // Until it is passed on, the socket is ours to delete.
            if (phase_ == Phase::kHolding || phase_ == Phase::kRefused) socket_->deleteLater();
        });
        idle_.start();
    }

    ~ConnectionWatch() override {
        if (phase_ == Phase::kViewer && server_) --server_->viewerConnections_;
    }

    void MarkAnswered() {
        phase_ = Phase::kAnswered;
        (void)socket_->readAll();
    }

private:
    void OnReadyRead() {
        if (phase_ == Phase::kViewer) return;  // the WebSocket side reads it and keeps its time
        idle_.start();
        switch (phase_) {
            case Phase::kHolding: InspectArrival(); break;
            case Phase::kPlain: CountBody(); break;
            case Phase::kAnswered:
            case Phase::kRefused: (void)socket_->readAll(); break;
            case Phase::kViewer: break;
        }
    }

    void InspectArrival() {
        const qsizetype limit = server_->limits_.maxHeadBytes;
        const QByteArray seen = socket_->peek(limit + 1);
        const HeadInspection head =
            InspectHead(std::string_view(seen.constData(), static_cast<std::size_t>(seen.size())),
                        static_cast<std::size_t>(limit));
        switch (head.status) {
            case HeadInspection::Status::kIncomplete: return;
            case HeadInspection::Status::kTooLarge: return Refuse(431);
            case HeadInspection::Status::kComplete: break;
        }
        // The HTTP server would see the path decoded; only the names it
        // serves, as they are written, get through.
        if (head.path.find('%') != std::string_view::npos || head.path.find("..") != std::string_view::npos ||
            head.path.find('\\') != std::string_view::npos) {
            return Refuse(404);
        }
        if (head.upgrade) {
            if (head.method != "GET") return Refuse(405);
            if (head.path != kLivePath) return Refuse(404);
            if (server_->viewerConnections_ >= server_->limits_.maxViewers) return Refuse(503);
            ++server_->viewerConnections_;
            phase_ = Phase::kViewer;
            // From here on, the viewer's own idle check applies.
            idle_.stop();
        } else {
            phase_ = Phase::kPlain;
            headBytes_ = static_cast<qsizetype>(head.length);
        }
        PassOn();
    }

    // Everything that arrives after the head of a plain request before its
    // answer belongs to a body; a long one is refused before the HTTP
    // server holds all of it.
    void CountBody() {
        arrived_ += socket_->bytesAvailable();
        if (arrived_ - headBytes_ > server_->limits_.maxHeadBytes) Refuse(413);
    }

    void PassOn() {
        server_->addPendingConnection(socket_);
        // The HTTP server reads on readyRead, and what has arrived is
        // already here; tell it once more, after it has connected.
        QPointer<QTcpSocket> socket(socket_);
        QMetaObject::invokeMethod(
            socket_,
            [socket] {
                if (socket) Q_EMIT socket->readyRead();
            },
            Qt::QueuedConnection);
    }

    // A socket already passed on stays the HTTP server's to delete.
    void Refuse(int status) {
        if (phase_ == Phase::kHolding) phase_ = Phase::kRefused;
        else phase_ = Phase::kAnswered;
        (void)socket_->readAll();
        socket_->write(GuardedTcpServer::RefusalResponse(status));
        socket_->disconnectFromHost();
    }

    QTcpSocket* socket_;
    QPointer<GuardedTcpServer> server_;
    QTimer idle_;
    Phase phase_ = Phase::kHolding;
    qsizetype headBytes_ = 0;
    qsizetype arrived_ = 0;
};

GuardedTcpServer::GuardedTcpServer(const GuardLimits& limits, QObject* parent) : QTcpServer(parent), limits_(limits) {}

void GuardedTcpServer::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    new ConnectionWatch(socket, this);
}

void GuardedTcpServer::MarkAnswered(QTcpSocket* socket) {
    if (QObject* watch = socket->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly)) {
        static_cast<ConnectionWatch*>(watch)->MarkAnswered();
    }
}

QByteArray GuardedTcpServer::RefusalResponse(int status) {
    struct Refusal {
        int status;
        const char* reason;
        const char* text;  // German, for a person who opens the address by hand
    };
    static constexpr Refusal kRefusals[] = {
        {404, "Not Found", "Diese Adresse gibt es hier nicht."},
        {405, "Method Not Allowed", "Die Live-Ansicht kann man nur ansehen."},
        {413, "Payload Too Large", "Die Anfrage ist zu lang."},
        {431, "Request Header Fields Too Large", "Die Anfrage ist zu lang."},
        {503, "Service Unavailable", "Die Live-Ansicht hat schon so viele Zuschauer, wie sie bedienen kann."},
    };
    const Refusal* refusal = &kRefusals[0];
    for (const Refusal& r : kRefusals) {
        if (r.status == status) refusal = &r;
    }
    const QByteArray body = QByteArray(refusal->text) + '\n';
    QByteArray response = "HTTP/1.1 " + QByteArray::number(refusal->status) + ' ' + refusal->reason + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (status == 405) response += "Allow: GET\r\n";
    for (const auto& [name, value] : kResponseHeaders) response += name + ": " + value + "\r\n";
    return response + "\r\n" + body;
}

}  // namespace movrant::live
