/*
 * Serves the live view over HTTP on a GuardedTcpServer: the page files, the state and recording
 * documents, and WebSocket viewers. handleRequest answers each plain request through AnswerFor and
 * Send, then marks the connection answered and closes it, so each connection carries one request.
 * Upgrades to the live path are let through to Qt's WebSocket side and arrive in TakeViewers.
 * While viewers exist, a single-shot push timer runs Push, which sends newcomers a full frame and
 * the others a shared delta. A housekeeping timer pings viewers and aborts silent ones.
 */
#include "liveview/live_server.h"

#include <QFile>
#include <QPointer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>

#include <optional>
#include <utility>

#include "common/text_codec.h"
#include "liveview/live_documents.h"
#include "liveview/response_headers.h"

namespace movrant::live {
namespace {

using Status = QHttpServerResponder::StatusCode;

// A viewer only watches; anything it sends beyond a control frame is
// dropped, so a large message must not be collected first.
constexpr quint64 kMaxViewerMessage = 1024;

// A resource that cannot be opened gives an empty body, which AnswerFor still serves with status
// 200.
QByteArray PageFile(const char* name) {
    QFile file(QStringLiteral(":/liveview/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Utf8(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The extra headers are written before the shared kResponseHeaders.
struct LiveServer::Answer {
    Status status = Status::Ok;
    QByteArray type;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
};

LiveServer::LiveServer(LiveSource& source, const RecordingLog& recording, const LiveServerOptions& options,
                       QObject* parent)
    : QAbstractHttpServer(parent),
      source_(source),
      recording_(recording),
      options_(options),
      page_(PageFile("index.html")),
      script_(PageFile("live.js")),
      style_(PageFile("live.css")),
      icon_(PageFile("favicon.svg")) {
    // Qt emits this after an upgrade that handleRequest let through.
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &LiveServer::TakeViewers);
    // Re-armed after each push, so frames are never closer than the interval.
    push_.setSingleShot(true);
    push_.setTimerType(Qt::PreciseTimer);
    push_.setInterval(options_.pushInterval);
    connect(&push_, &QTimer::timeout, this, &LiveServer::Push);
    // Browsers answer a ping by themselves: a viewer that has not answered
    // within the idle time is gone.
    housekeeping_.setInterval(std::max(options_.limits.idleTimeout / 4, std::chrono::milliseconds(1)));
    // Pings go out every quarter of the idle time-out (at least every millisecond), so a viewer
    // gets several before CheckViewers gives up. For example, 60000 ms of idle time gives a ping
    // every 15000 ms.
    connect(&housekeeping_, &QTimer::timeout, this, &LiveServer::CheckViewers);
}

// Each viewer is disconnected from this server before abort, so abort's disconnected signal cannot
// reach DropViewer during destruction.
LiveServer::~LiveServer() {
    for (Viewer& v : viewers_) {
        v.socket->disconnect(this);
        v.socket->abort();
        delete v.socket;
    }
}

// The guard is kept and bound only when listen succeeds. On failure, error_ holds the address,
// port and Qt's error text, and the unique_ptr frees the guard.
bool LiveServer::Listen(const QHostAddress& address, quint16 port) {
    auto tcp = std::make_unique<GuardedTcpServer>(options_.limits);
    if (!tcp->listen(address, port)) {
        error_ = QStringLiteral("Die Live-Ansicht kann %1:%2 nicht öffnen: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(tcp->errorString());
        return false;
    }
    tcp_ = tcp.release();
    bind(tcp_);
    return true;
}

QHostAddress LiveServer::Address() const { return tcp_ ? tcp_->serverAddress() : QHostAddress(); }

// Gives 0 until Listen succeeds. After listening on port 0 it gives the port the system chose.
quint16 LiveServer::Port() const { return tcp_ ? tcp_->serverPort() : 0; }

LiveServer::Answer LiveServer::AnswerFor(const QHttpServerRequest& request) const {
    if (request.method() != QHttpServerRequest::Method::Get) {
        return {Status::MethodNotAllowed, "text/plain; charset=utf-8", "Die Live-Ansicht kann man nur ansehen.\n",
                {{"Allow", "GET"}}};
    }
    const Answer notFound{Status::NotFound, "text/plain; charset=utf-8", "Diese Adresse gibt es hier nicht.\n", {}};
    // Only the names below, byte for byte: no dot segments, no encodings.
    const QString path = request.url().path(QUrl::FullyEncoded);
    // The path is checked fully encoded, so /a/../live.js or /%6Cive.js gets 404 rather than
    // matching a served name.
    if (path.contains(QLatin1String("..")) || path.contains(QLatin1Char('%'))) return notFound;

    if (path == QLatin1String("/")) return {Status::Ok, "text/html; charset=utf-8", page_, {}};
    if (path == QLatin1String("/live.js")) return {Status::Ok, "text/javascript; charset=utf-8", script_, {}};
    if (path == QLatin1String("/live.css")) return {Status::Ok, "text/css; charset=utf-8", style_, {}};
    if (path == QLatin1String("/favicon.svg")) return {Status::Ok, "image/svg+xml", icon_, {}};
    if (path == QLatin1String("/api/v1/state")) return {Status::Ok, "application/json", Utf8(StateJson(source_.State())), {}};
    // A plain GET of the live path gets 426 with Upgrade: websocket; a real upgrade never reaches
    // AnswerFor.
    if (path == QLatin1String(kLivePath)) {
        return {Status::UpgradeRequired, "text/plain; charset=utf-8", "Hier gibt es nur die WebSocket-Verbindung.\n",
                {{"Upgrade", "websocket"}}};
    }
    if (path != QLatin1String("/api/v1/recording")) return notFound;

    const QUrlQuery query = request.query();
    const Answer badQuery{Status::BadRequest, "text/plain; charset=utf-8",
                          "Erlaubt sind since=MILLISEKUNDEN und format=text.\n", {}};
    // format takes precedence over since, and any format value but text is 400. The export text
    // passes through Win1252ToUtf8 and is offered as a download named after the recording kind.
    if (query.hasQueryItem(QStringLiteral("format"))) {
        if (query.queryItemValue(QStringLiteral("format")) != QLatin1String("text")) return badQuery;
        const QByteArray name = "aufzeichnung-" + Utf8(std::string(RecordingKindName(recording_.Setup().kind))) + ".txt";
        return {Status::Ok, "text/plain; charset=utf-8", Utf8(Win1252ToUtf8(source_.RecordingText())),
                {{"Content-Disposition", "attachment; filename=\"" + name + "\""}}};
    }
    std::optional<std::int64_t> since;
    if (query.hasQueryItem(QStringLiteral("since"))) {
        bool ok = false;
        // An empty or non-numeric since, such as since=abc, fails toLongLong and gives 400.
        since = query.queryItemValue(QStringLiteral("since")).toLongLong(&ok);
        if (!ok) return badQuery;
    }
    return {Status::Ok, "application/json", Utf8(RecordingJson(recording_, since)), {}};
}

void LiveServer::Send(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answer) {
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(answer.status);
    responder.writeHeader("Content-Type", answer.type);
    // The length comes from the body, so an empty page file goes out as Content-Length: 0.
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    for (const auto& [name, value] : answer.headers) responder.writeHeader(name, value);
    for (const auto& [name, value] : kResponseHeaders) responder.writeHeader(name, value);
    responder.writeBody(answer.body);
}

bool LiveServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Qt HttpServer 6.4 asks here before it hands a WebSocket upgrade to its
    // WebSocket side, which writes the answer; true lets it go on. The
    // guard passed only upgrades to the live feed, and only while a viewer
    // place was free.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
        request.value("connection").toLower().contains("upgrade")) {
        // Any other upgrade returns false, so it is not handed on.
        return request.method() == QHttpServerRequest::Method::Get && request.url().path() == QLatin1String(kLivePath);
    }
    Send(request, socket, AnswerFor(request));
    // One request per connection: the page needs three, then lives on its
    // WebSocket, and the guard needs to look at only one head per connection.
    GuardedTcpServer::MarkAnswered(socket);
    socket->disconnectFromHost();
    return true;
}

void LiveServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // handleRequest answers everything; this is Qt's fallback all the same.
    Send(request, socket, {Status::NotFound, "text/plain; charset=utf-8", "Diese Adresse gibt es hier nicht.\n", {}});
    GuardedTcpServer::MarkAnswered(socket);
    socket->disconnectFromHost();
}

void LiveServer::TakeViewers() {
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> taken = nextPendingWebSocketConnection();
        if (!taken) break;
        QWebSocket* socket = taken.release();
        // From here the server owns the socket; DropViewer or the destructor deletes it.
        socket->setParent(this);
        // With both limits at 1024 bytes, a larger message is refused instead of being collected.
        socket->setMaxAllowedIncomingFrameSize(kMaxViewerMessage);
        socket->setMaxAllowedIncomingMessageSize(kMaxViewerMessage);
        // fresh makes the next Push send this viewer the full first frame instead of a delta.
        Viewer viewer{socket, true, {}};
        viewer.heard.start();
        viewers_.push_back(viewer);
        // The viewer is looked up by pointer on each signal, because erasing others from viewers_
        // moves its elements.
        auto heard = [this, socket] {
            if (Viewer* v = Find(socket)) v->heard.start();
        };
        connect(socket, &QWebSocket::pong, this, heard);
        connect(socket, &QWebSocket::textMessageReceived, this, heard);
        connect(socket, &QWebSocket::binaryMessageReceived, this, heard);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { DropViewer(socket); });
        emit viewerCountChanged(ViewerCount());
    }
    // The timers start with the first viewer and stop with the last in DropViewer. A push timer
    // that is already running is left as it is, so a newcomer waits at most one interval.
    if (!viewers_.empty() && !push_.isActive()) push_.start();
    if (!viewers_.empty() && !housekeeping_.isActive()) housekeeping_.start();
}

LiveServer::Viewer* LiveServer::Find(QWebSocket* socket) {
    for (Viewer& v : viewers_) {
        if (v.socket == socket) return &v;
    }
    return nullptr;
}

void LiveServer::DropViewer(QWebSocket* socket) {
    const auto before = viewers_.size();
    std::erase_if(viewers_, [socket](const Viewer& v) { return v.socket == socket; });
    // A socket that was already dropped, or never added, changes nothing and emits no count.
    if (viewers_.size() == before) return;
    socket->disconnect(this);
    // deleteLater is used because this runs from the socket's own disconnected signal.
    socket->deleteLater();
    if (viewers_.empty()) {
        push_.stop();
        housekeeping_.stop();
    }
    emit viewerCountChanged(ViewerCount());
}

void LiveServer::Push() {
    if (viewers_.empty()) return;
    // Advance runs on every push even when nothing changed, which keeps LiveFrames in step. Its
    // frame goes to every viewer that had the earlier frames.
    const std::optional<std::string> next = frames_.Advance(source_.State(), recording_);
    QString delta, first;
    if (next) delta = QString::fromUtf8(next->data(), static_cast<qsizetype>(next->size()));
    // A send may report a lost viewer, which changes the list.
    std::vector<std::pair<QPointer<QWebSocket>, bool>> targets;
    // Sockets are copied as QPointers and fresh flags are cleared before any send, so a viewer
    // lost during sending is skipped and the vector is not walked while it changes.
    for (Viewer& v : viewers_) {
        targets.emplace_back(v.socket, v.fresh);
        v.fresh = false;
    }
    for (const auto& [socket, fresh] : targets) {
        if (!socket) continue;
        if (fresh) {
            // The first frame is built at most once per push, and only when a newcomer exists. It
            // matches what Advance just saw.
            if (first.isEmpty()) {
                const std::string text = frames_.First(recording_);
                first = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            }
            socket->sendTextMessage(first);
        } else if (next) {
            socket->sendTextMessage(delta);
        }
    }
    // The timer is re-armed after sending, so the interval counts from the end of this push.
    push_.start();
}

void LiveServer::CheckViewers() {
    // Silent sockets are gathered first because abort removes them from viewers_ at once, while
    // that vector is being walked.
    std::vector<QWebSocket*> silent;
    for (Viewer& v : viewers_) {
        // heard restarts on any pong or message; a viewer silent for longer than idleTimeout is
        // collected, and the others are pinged.
        if (v.heard.hasExpired(options_.limits.idleTimeout.count())) {
            silent.push_back(v.socket);
        } else {
            v.socket->ping();
        }
    }
    // abort() reports the disconnection at once, which drops the viewer.
    for (QWebSocket* socket : silent) socket->abort();
}

}  // namespace movrant::live
