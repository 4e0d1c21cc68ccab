// The live server over real connections: HTTP requests written byte for
// byte, WebSocket viewers on QWebSocket, every limit with its status code,
// and the test's own 10 ms timer ticking all along.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWebSocket>

#include <memory>
#include <vector>

#include "live_test_support.h"
#include "liveview/live_documents.h"
#include "liveview/live_server.h"

namespace {

using namespace movrant::live;
using movrant::test::Exchange;
using movrant::test::Get;
using movrant::test::HttpReply;
using movrant::test::RawClient;
using movrant::test::WebSocketUpgrade;
using movrant::rec::YtChannel;
using movrant::rec::YtSample;

// The readings are fixed: input byte 5, four raw analog values and default input scales. Only
// timeMs varies, so a new time alone makes the state change and produce a frame.
LiveState SimulationState(std::uint32_t timeMs) {
    IoReadings readings;
    readings.inputs = 5;
    readings.analog = {127, 200, 12, 250};
    readings.timeMs = timeMs;
    return MakeLiveState("Hardware: Keine, Simulation", readings, movrant::rec::InputScales{});
}

QByteArray Utf8(const std::string& text) { return QByteArray::fromStdString(text); }

// What a page holds after applying the frames it got, as live.js does.
struct ViewerCopy {
    QJsonObject state;
    QJsonObject header;
    QJsonArray records;
    int frames = 0;

    // Mirrors a page applying the frames it gets. The state is replaced whole. A recording that
    // carries records is a first frame or a new recording, so it replaces both the header and the
    // records. A recording without records only overwrites the header fields it names, as a stop
    // sets running to false. Top-level records are then appended. The frame counter rises for
    // every message, even one that is not valid JSON.
    void Apply(const QString& text) {
        ++frames;
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        if (frame.contains("state")) state = frame["state"].toObject();
        if (frame.contains("recording")) {
            QJsonObject recording = frame["recording"].toObject();
            if (recording.contains("records")) {
                records = recording["records"].toArray();
                recording.remove("records");
                header = recording;
            } else {
                for (auto it = recording.begin(); it != recording.end(); ++it) header[it.key()] = it.value();
            }
        }
        // This runs after the header update, so a stop frame's last records are appended to the
        // copy in the same step.
        for (const QJsonValue& r : frame["records"].toArray()) records.append(r);
    }
};

class Viewer {
public:
    explicit Viewer(quint16 port) {
        // The handler is connected before open() so the first frame cannot arrive unobserved.
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& t) { copy.Apply(t); });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));
    }
    bool WaitConnected() {
        return QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    bool Connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void Close() { socket_.close(); }
    ViewerCopy copy;

private:
    QWebSocket socket_;
};

class LiveServerTest : public ::testing::Test {
protected:
    // A QCoreApplication must exist before any socket, timer or server is created.
    LiveServerTest() { movrant::test::EnsureQtCoreApplication(); }

    // The source's state and export text are set before the server is built. Port 0 lets the
    // system pick a free port, which Port() reads back. The Ticker starts only after Listen, so
    // ExpectTicking measures gaps while the server is serving.
    void Start(const LiveServerOptions& options = {}) {
        source_.state = SimulationState(1000);
        source_.text = "0,00\t2,49\r\n0,02\t2,51\r\n";
        server_ = std::make_unique<LiveServer>(source_, log_, options);
        ASSERT_TRUE(server_->Listen(QHostAddress(QHostAddress::LocalHost), 0)) << server_->ErrorText().toStdString();
        port_ = server_->Port();
        ticker_ = std::make_unique<movrant::test::Ticker>();
    }

    // The event loop ran on while the server worked: the test's 10 ms timer
    // ticked and was never held up for long.
    void ExpectTicking() {
        // Running the loop for 50 ms gives the 10 ms timer several chances to fire. A longest gap
        // under a second shows that no server step blocked the loop that long.
        QTest::qWait(50);
        EXPECT_GT(ticker_->Ticks(), 0);
        EXPECT_LT(ticker_->LongestGapMs(), 1000) << "a tick waited for the server";
    }

    void FillYt(int records) {
        log_.Start(YtSetup(YtChannel::ABCD, 51.0));
        // Record i holds the values i to i + 3 at time i * 20 ms. FillYt(4) therefore has the
        // times 0, 20, 40 and 60, and since=20 leaves records on both sides of the cut.
        for (int i = 0; i < records; ++i) log_.Append(YtSample{i, i + 1, i + 2, i + 3, i * 20});
    }

    movrant::test::SetSource source_;
    RecordingLog log_;
    std::unique_ptr<LiveServer> server_;
    std::unique_ptr<movrant::test::Ticker> ticker_;
    quint16 port_ = 0;
};

struct RequestCase {
    const char* name;
    QByteArray request;
    int status;
    const char* type;  // Content-Type, or "" for the guard's fixed answers
};

class LiveServerAnswers : public LiveServerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(LiveServerAnswers, WithTheStatusAndTheHeadersOfEveryAnswerThenCloses) {
    Start();
    FillYt(3);
    const RequestCase& c = GetParam();
    // Each case opens its own connection, so no case depends on what an earlier one left behind.
    const HttpReply reply = Exchange(port_, c.request);
    EXPECT_EQ(reply.status, c.status);
    // An empty type skips the Content-Type check; the other headers are still required on every
    // answer, refusals included.
    if (*c.type) {
        EXPECT_EQ(reply.Header("content-type"), c.type);
    }
    EXPECT_EQ(reply.Header("content-security-policy"), "default-src 'self'");
    EXPECT_EQ(reply.Header("x-content-type-options"), "nosniff");
    // The declared length must match the bytes actually received, because RawClient waits for
    // exactly that many.
    EXPECT_EQ(reply.Header("content-length"), std::to_string(reply.body.size()));
    // Every 405 names GET as the only allowed method, whatever method was refused.
    if (c.status == 405) {
        EXPECT_EQ(reply.Header("allow"), "GET");
    }
    EXPECT_TRUE(reply.closed) << "one request per connection";
    ExpectTicking();
}

const char* const kText = "text/plain; charset=utf-8";
const char* const kJson = "application/json";

// The cases show which requests get each status: 400 for a since value that is not a number or an
// unknown format, 426 for the live path without an upgrade, and 405 for every method but GET, HEAD
// and an unknown one included. Any path outside the fixed set gets 404, whether encoded, dotted,
// doubled or backslashed. An upgrade is accepted only by GET on /api/v1/live.
INSTANTIATE_TEST_SUITE_P(
    Requests, LiveServerAnswers,
    ::testing::Values(
        RequestCase{"Page", Get("/"), 200, "text/html; charset=utf-8"},
        RequestCase{"Script", Get("/live.js"), 200, "text/javascript; charset=utf-8"},
        RequestCase{"Style", Get("/live.css"), 200, "text/css; charset=utf-8"},
        RequestCase{"Icon", Get("/favicon.svg"), 200, "image/svg+xml"},
        RequestCase{"State", Get("/api/v1/state"), 200, kJson},
        RequestCase{"Recording", Get("/api/v1/recording"), 200, kJson},
        RequestCase{"RecordingSince", Get("/api/v1/recording?since=20"), 200, kJson},
        RequestCase{"RecordingText", Get("/api/v1/recording?format=text"), 200, kText},
        RequestCase{"SinceNotANumber", Get("/api/v1/recording?since=zwanzig"), 400, kText},
        RequestCase{"UnknownFormat", Get("/api/v1/recording?format=csv"), 400, kText},
        RequestCase{"LiveWithoutUpgrade", Get("/api/v1/live"), 426, kText},
        RequestCase{"Post", "POST /api/v1/state HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nx=1", 405, kText},
        RequestCase{"Put", "PUT / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405, kText},
        RequestCase{"Delete", "DELETE /api/v1/recording HTTP/1.1\r\nHost: x\r\n\r\n", 405, kText},
        RequestCase{"Patch", "PATCH / HTTP/1.1\r\nHost: x\r\n\r\n", 405, kText},
        RequestCase{"Options", "OPTIONS / HTTP/1.1\r\nHost: x\r\n\r\n", 405, kText},
        RequestCase{"Head", "HEAD / HTTP/1.1\r\nHost: x\r\n\r\n", 405, kText},
        RequestCase{"UnknownMethod", "BREW / HTTP/1.1\r\nHost: x\r\n\r\n", 405, kText},
        RequestCase{"NoFileServing", Get("/index.html"), 404, kText},
        RequestCase{"TrailingSlash", Get("/api/v1/state/"), 404, kText},
        RequestCase{"SystemFile", Get("/etc/passwd"), 404, kText},
        RequestCase{"DoubleSlash", Get("//etc/passwd"), 404, kText},
        RequestCase{"DotDot", Get("/../etc/passwd"), 404, ""},
        RequestCase{"DotDotInside", Get("/api/v1/../v1/state"), 404, ""},
        RequestCase{"EncodedDotDot", Get("/%2e%2e/etc/passwd"), 404, ""},
        RequestCase{"EncodedSlashes", Get("/%2E%2E%2Fetc%2Fpasswd"), 404, ""},
        RequestCase{"HalfEncoded", Get("/.%2e/.%2e/etc/passwd"), 404, ""},
        RequestCase{"EncodedLetter", Get("/api/v1/%73tate"), 404, ""},
        RequestCase{"EncodedNul", Get("/live.js%00.png"), 404, ""},
        RequestCase{"Backslashes", Get("/..\\..\\etc\\passwd"), 404, ""},
        RequestCase{"UpgradeElsewhere", WebSocketUpgrade("GET", "/"), 404, ""},
        RequestCase{"UpgradeToState", WebSocketUpgrade("GET", "/api/v1/state"), 404, ""},
        RequestCase{"UpgradeEncoded", WebSocketUpgrade("GET", "/api/v1/%6Cive"), 404, ""},
        RequestCase{"UpgradeByPost", WebSocketUpgrade("POST", "/api/v1/live"), 405, ""}),
    [](const ::testing::TestParamInfo<RequestCase>& param) { return std::string(param.param.name); });

// Each document is compared byte for byte with what the live_documents functions produce for the
// same source and log. The text export is the source's RecordingText unchanged, sent as an
// attachment.
TEST_F(LiveServerTest, DocumentsAreTheSourcesStateTheLogsRecordsAndTheRecordersText) {
    Start();
    FillYt(4);
    EXPECT_EQ(Exchange(port_, Get("/api/v1/state")).body, Utf8(StateJson(source_.state)));
    EXPECT_EQ(Exchange(port_, Get("/api/v1/recording")).body, Utf8(RecordingJson(log_)));
    EXPECT_EQ(Exchange(port_, Get("/api/v1/recording?since=20")).body, Utf8(RecordingJson(log_, 20)));
    const HttpReply text = Exchange(port_, Get("/api/v1/recording?format=text"));
    EXPECT_EQ(text.body, QByteArray("0,00\t2,49\r\n0,02\t2,51\r\n"));
    EXPECT_EQ(text.Header("content-disposition"), "attachment; filename=\"aufzeichnung-yt.txt\"");
    const HttpReply page = Exchange(port_, Get("/"));
    EXPECT_TRUE(page.body.contains("<script src=\"/live.js\"")) << "script from the server, never inline";
    EXPECT_TRUE(page.body.contains("Daten herunterladen"));
    EXPECT_TRUE(Exchange(port_, Get("/live.js")).body.contains("new WebSocket("));
    EXPECT_TRUE(Exchange(port_, Get("/live.css")).body.contains("#chart"));
    EXPECT_TRUE(Exchange(port_, Get("/favicon.svg")).body.startsWith("<?xml"));
}

TEST_F(LiveServerTest, TheSourceIsAskedOnlyForARequestOrWhileViewersWatch) {
    Start();
    // With no request and no viewer for 300 ms, the server has not called State at all.
    QTest::qWait(300);
    EXPECT_EQ(source_.asked, 0);
    (void)Exchange(port_, Get("/api/v1/state"));
    // One state request calls State exactly once.
    EXPECT_EQ(source_.asked, 1);
}

// A head of exactly `length` bytes: request line, one padding header, blank line.
QByteArray HeadOfLength(qsizetype length) {
    // The start is 35 bytes and the closing CRLF pair adds 4, so HeadOfLength(8192) pads 8153
    // 'a's. The length includes the blank line, and anything under 39 would make the pad size
    // negative.
    const QByteArray start = "GET /api/v1/state HTTP/1.1\r\nX-Pad: ";
    return start + QByteArray(length - start.size() - 4, 'a') + "\r\n\r\n";
}

TEST_F(LiveServerTest, AHeadOfEightKilobytesIsServedAndOneByteMoreGets431) {
    Start();
    // The limit is inclusive: a head of exactly 8192 bytes, blank line included, is answered.
    EXPECT_EQ(Exchange(port_, HeadOfLength(8192)).status, 200);
    // One byte more is refused with 431, and the refusal still carries the security headers.
    const HttpReply over = Exchange(port_, HeadOfLength(8193));
    EXPECT_EQ(over.status, 431);
    EXPECT_EQ(over.Header("content-security-policy"), "default-src 'self'");
    EXPECT_EQ(over.Header("x-content-type-options"), "nosniff");
    ExpectTicking();
}

TEST_F(LiveServerTest, AHeadThatNeverEndsIsRefusedOnceItPassesTheLimit) {
    Start();
    RawClient client(port_);
    // The head has no blank line, so the server has to refuse on size alone once 8192 bytes have
    // arrived, and then close.
    client.Send("GET / HTTP/1.1\r\nX-Pad: " + QByteArray(9000, 'a'));
    const HttpReply reply = client.WaitReply();
    EXPECT_EQ(reply.status, 431);
    EXPECT_TRUE(client.WaitClosed(5000));
    ExpectTicking();
}

TEST_F(LiveServerTest, AHeadThatComesInPiecesIsServedWhenItIsComplete) {
    Start();
    RawClient client(port_);
    const QByteArray request = Get("/api/v1/state");
    // Seven-byte pieces 5 ms apart split the request line and its headers mid-token; the server
    // must gather them until the blank line.
    for (qsizetype i = 0; i < request.size(); i += 7) {
        client.Send(request.mid(i, 7));
        QTest::qWait(5);
    }
    EXPECT_EQ(client.WaitReply().status, 200);
}

TEST_F(LiveServerTest, ALongBodyIsRefusedBeforeTheServerKeepsIt) {
    Start();
    const QByteArray body(20000, 'x');
    const HttpReply reply =
        Exchange(port_, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 20000\r\n\r\n" + body);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.Header("x-content-type-options"), "nosniff");
    ExpectTicking();
}

TEST_F(LiveServerTest, SixtyFourViewersWatchTheSixtyFifthGets503AndAFreedPlaceIsTakenAgain) {
    Start();
    // viewerCountChanged is emitted once per joining viewer, its argument being the new count.
    QSignalSpy counts(server_.get(), &LiveServer::viewerCountChanged);
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < 64; ++i) {
        viewers.push_back(std::make_unique<Viewer>(port_));
        ASSERT_TRUE(viewers.back()->WaitConnected()) << "viewer " << i + 1;
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return server_->ViewerCount() == 64; }, 5000));
    EXPECT_EQ(counts.size(), 64);
    EXPECT_EQ(counts.last().at(0).toInt(), 64);

    // The 65th viewer gets 503 and its connection is closed, while the 64 already connected stay.
    const HttpReply refused = Exchange(port_, WebSocketUpgrade());
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.Header("content-security-policy"), "default-src 'self'");
    EXPECT_TRUE(refused.closed);
    // Plain requests are no viewers and still served.
    EXPECT_EQ(Exchange(port_, Get("/")).status, 200);

    // Closing one viewer must lower the count to 63 before the raw upgrade is tried, so that the
    // 101 shows the freed place being reused.
    viewers.front()->Close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server_->ViewerCount() == 63; }, 5000));
    RawClient again(port_);
    again.Send(WebSocketUpgrade());
    EXPECT_EQ(again.WaitReply().status, 101);
    EXPECT_TRUE(QTest::qWaitFor([this] { return server_->ViewerCount() == 64; }, 5000));
    ExpectTicking();
}

TEST_F(LiveServerTest, IdleConnectionsAreClosedAfterTheTimeOutAndWatchingViewersStay) {
    LiveServerOptions options;
    // A 300 ms time-out keeps the test short while leaving a clear margin below the 1200 ms watch.
    options.limits.idleTimeout = std::chrono::milliseconds(300);
    Start(options);
    Viewer watching(port_);
    ASSERT_TRUE(watching.WaitConnected());

    QElapsedTimer clock;
    clock.start();
    RawClient silent(port_);
    RawClient halfHead(port_);
    halfHead.Send("GET /api/v1/state HTTP/1.1\r\nHost:");
    // RawClient never answers the server's pings, so this viewer counts as idle.
    RawClient deafViewer(port_);  // a WebSocket that never answers a ping
    deafViewer.Send(WebSocketUpgrade());
    ASSERT_EQ(deafViewer.WaitReply().status, 101);

    EXPECT_TRUE(silent.WaitClosed(5000));
    // 250 rather than 300 allows for timer slack; a close well before that would mean the time-out
    // was not honoured.
    EXPECT_GE(clock.elapsed(), 250) << "closed before the time-out";
    EXPECT_TRUE(halfHead.WaitClosed(5000));
    EXPECT_TRUE(deafViewer.WaitClosed(5000));
    // Only the QWebSocket viewer is left, since QWebSocket answers pings on its own.
    EXPECT_EQ(server_->ViewerCount(), 1);

    const int framesBefore = watching.copy.frames;
    // 1200 ms is four time-outs, so a viewer wrongly taken for idle would have been closed by now.
    QTest::qWait(1200);
    EXPECT_TRUE(watching.Connected()) << "a viewer that answers pings is no idle connection";
    // A new time changes the state, so a fresh frame proves data still flows to the viewer that
    // stayed.
    source_.state = SimulationState(2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watching.copy.frames > framesBefore; }, 2000));
    ExpectTicking();
}

TEST_F(LiveServerTest, AViewerThatSendsMoreThanAShortMessageIsClosed) {
    Start();
    QWebSocket talker;
    talker.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port_)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return talker.state() == QAbstractSocket::ConnectedState; }, 5000));
    talker.sendTextMessage("hallo");
    QTest::qWait(200);
    // A short message from a viewer is ignored and leaves it connected.
    EXPECT_EQ(talker.state(), QAbstractSocket::ConnectedState) << "a short message is only ignored";
    // A 64 KiB message closes the connection and removes the viewer from the count.
    talker.sendTextMessage(QString(64 * 1024, QChar('x')));
    EXPECT_TRUE(QTest::qWaitFor([&] { return talker.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return server_->ViewerCount() == 0; }, 5000));
    ExpectTicking();
}

TEST_F(LiveServerTest, AViewersCopyOfTheRecordingFollowsStartsAppendsAndStops) {
    Start();
    FillYt(5);
    Viewer viewer(port_);
    ASSERT_TRUE(viewer.WaitConnected());
    // The first frame must already hold the state and the five records from FillYt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.copy.frames > 0; }, 5000));
    EXPECT_EQ(viewer.copy.state, QJsonDocument::fromJson(Utf8(StateJson(source_.state))).object());
    EXPECT_EQ(viewer.copy.records.size(), 5) << "the first frame holds the recording so far";

    // A sweep at 20 ms for a second, then a stop, a new recording, a stop.
    QTimer feed;
    int t = 100;
    // Every 20 ms a record is appended and the state clock moves, so both parts change between any
    // two frames.
    QObject::connect(&feed, &QTimer::timeout, [&] {
        log_.Append(YtSample{t, t, t, t, t});
        source_.state = SimulationState(static_cast<std::uint32_t>(t));
        t += 20;
    });
    feed.start(20);
    QElapsedTimer watched;
    watched.start();
    const int framesBefore = viewer.copy.frames;
    QTest::qWait(1000);
    const qint64 elapsed = watched.elapsed();
    const int frames = viewer.copy.frames - framesBefore;
    feed.stop();
    // With 1000 ms elapsed the bound is 22 frames: one per 50 ms, plus room for the first frame
    // and timer edges. Sending one frame per 20 ms change would exceed it.
    EXPECT_LE(frames, elapsed / 50 + 2) << "at most one frame per 50 ms";
    EXPECT_GT(frames, 0);
    log_.Stop();
    // The 150 ms waits let a frame go out after each stop and after the start, instead of all
    // changes landing in one frame.
    QTest::qWait(150);
    log_.Start(YtSetup(YtChannel::CD, 102.0));
    log_.Append(YtSample{1, 2, 3, 4, 0});
    log_.Append(YtSample{5, 6, 7, 8, 20});
    QTest::qWait(150);
    log_.Stop();

    const QJsonObject expected = QJsonDocument::fromJson(Utf8(RecordingJson(log_))).object();
    // The copy must end as the second recording, stopped and holding exactly its two records. This
    // shows that a new recording replaces the old records rather than adding to them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.copy.header["running"] == QJsonValue(false) &&
                                             viewer.copy.records == expected["records"].toArray(); },
                                5000));
    QJsonObject header = expected;
    header.remove("records");
    EXPECT_EQ(viewer.copy.header, header);
    EXPECT_EQ(viewer.copy.state, QJsonDocument::fromJson(Utf8(StateJson(source_.state))).object());
    ExpectTicking();
}

TEST_F(LiveServerTest, AViewerJoiningMidRecordingGetsEveryRecordOnce) {
    Start();
    // FillYt(0) starts an empty recording, so every record comes from the feed while the viewers
    // watch.
    FillYt(0);
    QTimer feed;
    int t = 0;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        log_.Append(YtSample{t, t, t, t, t});
        t += 20;
    });
    feed.start(20);
    Viewer early(port_);
    QTest::qWait(300);
    Viewer late(port_);
    QTest::qWait(300);
    feed.stop();
    log_.Stop();
    const QJsonArray all = QJsonDocument::fromJson(Utf8(RecordingJson(log_))).object()["records"].toArray();
    // More than 10 records means some were appended before the late viewer joined at about 300 ms.
    ASSERT_GT(all.size(), 10);
    // Both copies must equal the full list, in order, with nothing missing or repeated, whenever
    // each viewer joined.
    EXPECT_TRUE(QTest::qWaitFor([&] { return early.copy.records == all && late.copy.records == all; }, 5000))
        << early.copy.records.size() << " and " << late.copy.records.size() << " of " << all.size();
}

}  // namespace
