#pragma once
// The classroom live view's server, on the event loop of the thread that
// creates it (the window's or movrant-cli's): the page, the state and
// recording documents, and the live WebSocket feed. It only reads: no
// request changes outputs, files or settings, and nothing of a request
// reaches the file system (the page is built into the program).
//
//   GET /                              the page (German), /live.js, /live.css,
//                                      /favicon.svg
//   GET /api/v1/state                  the state document (live_documents.h)
//   GET /api/v1/recording?since=MS     the recording document, records after MS
//   GET /api/v1/recording?format=text  the recording as the recorder's text export
//   GET /api/v1/live                   WebSocket: live_frames.h, at most one
//                                      frame per push interval
//
// Every answer closes its connection and carries the headers of
// response_headers.h; other methods get 405, other paths 404. The TCP side
// (connection_guard.h) keeps the limits on heads, viewers and idle time.
//
// The server asks `source` for the state once per push (only while viewers
// watch) and once per state request, and reads `recording`; both belong to
// the front end and must outlive the server.
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

#include "liveview/connection_guard.h"
#include "liveview/live_frames.h"
#include "liveview/live_source.h"
#include "liveview/recording_log.h"

class QWebSocket;

namespace movrant::live {

struct LiveServerOptions {
    GuardLimits limits;
    std::chrono::milliseconds pushInterval{50};
};

class LiveServer final : public QAbstractHttpServer {
    Q_OBJECT

public:
    LiveServer(LiveSource& source, const RecordingLog& recording, const LiveServerOptions& options = {},
               QObject* parent = nullptr);
    ~LiveServer() override;

    // Listens on `address`:`port` (port 0: a free one). False, with the
    // reason in ErrorText(), when the address cannot be used.
    bool Listen(const QHostAddress& address, quint16 port);
    QHostAddress Address() const;
    quint16 Port() const;
    QString ErrorText() const { return error_; }

    // Viewers with an open live feed.
    int ViewerCount() const { return static_cast<int>(viewers_.size()); }

signals:
    void viewerCountChanged(int viewers);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Viewer {
        QWebSocket* socket;
        bool fresh;             // has had no frame yet
        QElapsedTimer heard;    // since the viewer last sent anything
    };
    struct Answer;

    Answer AnswerFor(const QHttpServerRequest& request) const;
    void Send(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answer);
    void TakeViewers();
    void DropViewer(QWebSocket* socket);
    Viewer* Find(QWebSocket* socket);
    void Push();
    void CheckViewers();

    LiveSource& source_;
    const RecordingLog& recording_;
    LiveServerOptions options_;
    GuardedTcpServer* tcp_ = nullptr;
    QString error_;
    std::vector<Viewer> viewers_;
    LiveFrames frames_;
    QTimer push_;
    QTimer housekeeping_;
    QByteArray page_, script_, style_, icon_;
};

}  // namespace movrant::live
