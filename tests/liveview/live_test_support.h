#pragma once
// What the live view's Qt tests share: an application object, real HTTP
// exchanges over a socket of their own while the event loop keeps running
// (the server lives on the same thread), a source whose state the test
// sets, and a timer that shows whether the loop kept ticking meanwhile.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <map>
#include <string>

#include "liveview/live_source.h"

namespace movrant::test {

inline void EnsureQtCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "movrant-liveview-tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    std::setlocale(LC_ALL, "C");
}

struct HttpReply {
    int status = 0;  // 0: no answer
    std::map<std::string, std::string> headers;  // names in lower case
    QByteArray body;
    bool closed = false;  // the server closed the connection

    std::string Header(const std::string& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Splits what a server sent into status, headers and body.
inline HttpReply ParseReply(const QByteArray& bytes) {
    HttpReply reply;
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0 || !bytes.startsWith("HTTP/1.")) return reply;
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    reply.status = lines[0].mid(9, 3).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) reply.headers[line.left(colon).trimmed().toLower().toStdString()] = line.mid(colon + 1).trimmed().toStdString();
    }
    reply.body = bytes.mid(headEnd + 4);
    return reply;
}

// An open connection to the server under test.
class RawClient {
public:
    explicit RawClient(quint16 port) {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received_ += socket_.readAll(); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed_ = true; });
        (void)QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    bool Connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void Send(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }
    // Waits until the server closed the connection or `timeoutMs` passed.
    bool WaitClosed(int timeoutMs) { return QTest::qWaitFor([this] { return closed_; }, timeoutMs); }
    // Waits for a whole response head (and the body its length names).
    HttpReply WaitReply(int timeoutMs = 5000) {
        (void)QTest::qWaitFor(
            [this] {
                if (closed_) return true;
                const HttpReply r = ParseReply(received_);
                if (r.status == 0) return false;
                const std::string length = r.Header("content-length");
                return length.empty() ? r.status == 101 : r.body.size() >= std::stoll(length);
            },
            timeoutMs);
        HttpReply reply = ParseReply(received_);
        reply.closed = closed_;
        return reply;
    }
    bool Closed() const { return closed_; }
    const QByteArray& Received() const { return received_; }

private:
    QTcpSocket socket_;
    QByteArray received_;
    bool closed_ = false;
};

// One request on a connection of its own; the server closes it after the
// answer.
inline HttpReply Exchange(quint16 port, const QByteArray& request) {
    RawClient client(port);
    client.Send(request);
    HttpReply reply = client.WaitReply();
    (void)client.WaitClosed(5000);
    reply.closed = client.Closed();
    return reply;
}

inline QByteArray Get(const QByteArray& target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

inline QByteArray WebSocketUpgrade(const QByteArray& method = "GET", const QByteArray& target = "/api/v1/live") {
    return method + " " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

// A source whose state and export text the test sets.
class SetSource final : public live::LiveSource {
public:
    live::LiveState state;
    std::string text;
    int asked = 0;
    live::LiveState State() const override {
        ++const_cast<SetSource*>(this)->asked;
        return state;
    }
    std::string RecordingText() const override { return text; }
};

// A 10 ms timer on the test's event loop, as the I/O page has: counts its
// ticks and the longest gap between two.
class Ticker {
public:
    Ticker() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (ticks_ > 0) longestGapMs_ = std::max(longestGapMs_, since_.restart());
            else since_.start();
            ++ticks_;
        });
        timer_.start();
    }
    long long Ticks() const { return ticks_; }
    qint64 LongestGapMs() const { return longestGapMs_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    long long ticks_ = 0;
    qint64 longestGapMs_ = 0;
};

}  // namespace movrant::test
