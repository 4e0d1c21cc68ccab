// movrant-cli serve and record --serve end to end: the program started as
// users start it, its live view asked over HTTP and WebSocket, stopped by
// signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

#include <vector>

#include "boardsim/pty_board.h"
#include "live_test_support.h"

namespace {

using movrant::boardsim::Board;
using movrant::boardsim::Fault;
using movrant::boardsim::PtyBoard;
using movrant::test::Exchange;
using movrant::test::Get;

// Runs the CLI binary as a child process with the given subcommand and arguments, gathering its
// standard error as it arrives so WaitForPort can search it while the program still runs.
class Serve {
public:
    // `command`: the subcommand and what precedes `args`.
    explicit Serve(const QStringList& args, const QStringList& env = {}, const QStringList& command = {"serve"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Fixes the child's locale so it does not come from the machine that runs the tests.
        environment.insert("LC_ALL", "C");
        // Each entry is NAME=value split at the first '=': MOVRANT_PORTS=COM7=/dev/null-none sets
        // MOVRANT_PORTS to COM7=/dev/null-none.
        for (const QString& entry : env) environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        process_.setProcessEnvironment(environment);
        // Standard error is drained on each readyRead signal, which needs a running event loop
        // such as the one qWaitFor provides.
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { err_ += process_.readAllStandardError(); });
        process_.start(QStringLiteral(MOVRANT_CLI), command + args);
    }
    ~Serve() {
        // A child still running at the end of a test is killed, so a failed test leaves no server
        // behind.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The port of the first address it names; 0 when none came.
    quint16 WaitForPort() {
        static const QRegularExpression address(QStringLiteral("Live-Ansicht: http://127\\.0\\.0\\.1:(\\d+)/"));
        quint16 port = 0;
        (void)QTest::qWaitFor(
            [&] {
                // The whole of err_ is searched each time, so an address split over two reads is
                // still found.
                const auto match = address.match(QString::fromUtf8(err_));
                if (match.hasMatch()) port = static_cast<quint16>(match.captured(1).toUInt());
                // Polling also stops when the program ended without an address, so a refused start
                // does not wait the full 20 s.
                return port != 0 || process_.state() == QProcess::NotRunning;
            },
            20000);
        return port;
    }
    void Signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    // The exit status, or -1 when it did not end by itself in time.
    int WaitForExit(int timeoutMs = 10000) {
        if (!QTest::qWaitFor([this] { return process_.state() == QProcess::NotRunning; }, timeoutMs)) return -1;
        // Reads what standard error still holds after the exit, so Err sees the last message.
        err_ += process_.readAllStandardError();
        // A crash counts as 128 rather than an exit code, so it never matches the 0, 1 or 2 the
        // tests expect.
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : 128;
    }
    std::string Err() const { return err_.toStdString(); }
    // Returns all standard output that has not been read yet.
    QByteArray Out() { return process_.readAllStandardOutput(); }

private:
    QProcess process_;
    QByteArray err_;
};

class CliServe : public ::testing::Test {
protected:
    // QProcess signals, the WebSocket and qWaitFor need a Qt core application, made before any
    // test body runs.
    CliServe() { movrant::test::EnsureQtCoreApplication(); }
};

// Asks for the connection's end with the reply, so no keep-alive is waited for.
QJsonObject JsonBody(quint16 port, const QByteArray& target) {
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    return QJsonDocument::fromJson(Exchange(port, request).body).object();
}

TEST_F(CliServe, ServesTheSimulationUntilSigtermAndEndsWithZero) {
    Serve serve({"--port", "0"});
    const quint16 port = serve.WaitForPort();
    ASSERT_NE(port, 0) << serve.Err();
    const QJsonObject state = JsonBody(port, "/api/v1/state");
    EXPECT_EQ(state["device"].toString(), "Hardware: Keine, Simulation");
    const QJsonArray analog = state["analog"].toArray();
    ASSERT_EQ(analog.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject input = analog[i].toObject();
        EXPECT_EQ(input["label"].toString(), QString(QChar('A' + i)));
        const int raw = input["raw"].toInt(-1);
        EXPECT_TRUE(raw >= 0 && raw <= 254) << raw;  // the simulation's waves
        // Values are the raw counts at 51 per volt, rounded to two decimals, hence the 0.005
        // margin.
        EXPECT_NEAR(input["value"].toDouble(), raw / 51.0, 0.005);
        EXPECT_EQ(input["unit"].toString(), "V");
    }
    EXPECT_EQ(JsonBody(port, "/api/v1/recording")["kind"].toString(), "none");

    // The state moves on: the 10 ms reading runs on its own.
    QWebSocket viewer;
    std::vector<QJsonObject> frames;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived,
                     [&](const QString& text) { frames.push_back(QJsonDocument::fromJson(text.toUtf8()).object()); });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));
    // Waits up to 10 s for three frames, each one JSON object with the state inside.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 3; }, 10000));
    EXPECT_NE(frames[0]["state"].toObject()["time_ms"], frames[2]["state"].toObject()["time_ms"]);

    serve.Signal(SIGTERM);
    EXPECT_EQ(serve.WaitForExit(), 0) << serve.Err();
    EXPECT_EQ(serve.Out(), QByteArray()) << "the addresses go to standard error";
    EXPECT_NE(serve.Err().find("Nur auf diesem Computer erreichbar"), std::string::npos) << serve.Err();
}

TEST_F(CliServe, CtrlCEndsWithZeroAndOptionsTakeTheirValueAfterAnEqualsSign) {
    Serve serve({"--port=0", "--bind=127.0.0.1", "--board=sim"});
    ASSERT_NE(serve.WaitForPort(), 0) << serve.Err();
    serve.Signal(SIGINT);
    EXPECT_EQ(serve.WaitForExit(), 0) << serve.Err();
}

TEST_F(CliServe, BoundToEveryInterfaceItNamesThisComputersAddressesAndTheLocalOneLast) {
    Serve serve({"--port", "0", "--bind", "0.0.0.0"});
    const quint16 port = serve.WaitForPort();
    ASSERT_NE(port, 0) << serve.Err();
    const std::string err = serve.Err();
    EXPECT_EQ(err.find("Nur auf diesem Computer"), std::string::npos) << err;
    const std::string local = "Live-Ansicht: http://127.0.0.1:" + std::to_string(port) + "/";
    // The last address line must start where the local address line does, so the local one comes
    // last; if it were missing, npos + 1 wraps to 0 and the check fails.
    EXPECT_LT(err.rfind("Live-Ansicht: http://"), err.find(local) + 1) << err;
    EXPECT_EQ(Exchange(port, Get("/api/v1/state")).status, 200);
    serve.Signal(SIGTERM);
    EXPECT_EQ(serve.WaitForExit(), 0);
}

struct RefusedCase {
    const char* name;
    QStringList args;
    const char* message;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CliServeRefuses : public CliServe, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliServeRefuses, WithStatusTwoAndAGermanReason) {
    Serve serve(GetParam().args);
    // Waits for the exit alone, since a refused start never prints an address.
    EXPECT_EQ(serve.WaitForExit(), 2);
    EXPECT_NE(serve.Err().find(GetParam().message), std::string::npos) << serve.Err();
    EXPECT_EQ(serve.Err().find("Live-Ansicht: http"), std::string::npos) << "nothing was served";
}

// Each case is named after its name field, so a failure shows, for example, PortMissing.
INSTANTIATE_TEST_SUITE_P(
    Options, CliServeRefuses,
    ::testing::Values(RefusedCase{"PortTooLarge", {"--port", "65536"}, "Ungültiger Port"},
                      RefusedCase{"PortNotANumber", {"--port", "achtzig"}, "Ungültiger Port"},
                      RefusedCase{"PortNegative", {"--port=-1"}, "Ungültiger Port"},
                      RefusedCase{"PortMissing", {"--port"}, "fehlender Wert für --port"},
                      RefusedCase{"BindNoAddress", {"--bind", "localhost"}, "Ungültige Adresse"},
                      RefusedCase{"BindEmpty", {"--bind="}, "Ungültige Adresse"},
                      RefusedCase{"BindBadNumbers", {"--bind", "300.1.1.1"}, "Ungültige Adresse"},
                      RefusedCase{"UnknownBoard", {"--board", "usb"}, "Unbekannte Hardware"},
                      RefusedCase{"UnknownOption", {"--record"}, "Unbekannte Option: --record"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

TEST_F(CliServe, APortInUseIsAFailure) {
    QTcpServer taken;
    // Listening on port 0 gets a free port from the system; keeping the server open holds that
    // port taken while the CLI tries it.
    ASSERT_TRUE(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
    Serve serve({"--port", QString::number(taken.serverPort())});
    // Failing to listen is status 1, unlike the 2 for a refused option.
    EXPECT_EQ(serve.WaitForExit(), 1);
    EXPECT_NE(serve.Err().find("kann 127.0.0.1:" + std::to_string(taken.serverPort()) + " nicht öffnen"),
              std::string::npos)
        << serve.Err();
}

TEST_F(CliServe, NoBoardWhereOneWasAskedForServesNothing) {
    // MOVRANT_PORTS maps the name COM7 to a device path; with no board answering there, the
    // program must end with 1 without serving.
    Serve serve({"--board", "COM7", "--port", "0"}, {"MOVRANT_PORTS=COM7=/dev/null-none"});
    // The 20 s allow the board search time to give up.
    EXPECT_EQ(serve.WaitForExit(20000), 1);
    EXPECT_NE(serve.Err().find("Keine Hardware an COM7 gefunden."), std::string::npos) << serve.Err();
    EXPECT_EQ(serve.Err().find("Live-Ansicht: http"), std::string::npos);
}

TEST_F(CliServe, ABoardsReadingsAreServedAndALostBoardEndsWithOne) {
    PtyBoard board(Board::CompuLab);
    // The emulated board reports inputs 5 and analog counts 102 and 51 on A and B.
    board.ChangeIo([](movrant::boardsim::BoardIo& pins) {
        pins.inputs = 5;
        pins.analog = {102, 51, 0, 0};
    });
    Serve serve({"--board", "COM1", "--port", "0"}, {"MOVRANT_PORTS=COM1=" + QString::fromStdString(board.DevicePath())});
    const quint16 port = serve.WaitForPort();
    ASSERT_NE(port, 0) << serve.Err();
    const QJsonObject state = JsonBody(port, "/api/v1/state");
    EXPECT_TRUE(state["device"].toString().contains("Com 1")) << state["device"].toString().toStdString();
    EXPECT_EQ(state["inputs"].toInt(), 5);
    const QJsonArray analog = state["analog"].toArray();
    ASSERT_EQ(analog.size(), 4);
    EXPECT_EQ(analog[0].toObject()["raw"].toInt(), 102);
    // 102 counts at 51 per volt is exactly 2.0, so exact equality holds; 51 gives 1.0.
    EXPECT_EQ(analog[0].toObject()["value"].toDouble(), 2.0);
    EXPECT_EQ(analog[1].toObject()["raw"].toInt(), 51);
    EXPECT_EQ(analog[1].toObject()["value"].toDouble(), 1.0);

    // After the hang-up the program must notice the silent board, report it and end with 1.
    board.SetFault(Fault::HangUp);
    EXPECT_EQ(serve.WaitForExit(20000), 1);
    EXPECT_NE(serve.Err().find("antwortet nicht mehr"), std::string::npos) << serve.Err();
}

// record --serve: the viewers see the recording grow while the text goes
// to standard output exactly as without the live view.
TEST_F(CliServe, RecordServesItsRecordingWhileItRuns) {
    const QStringList record{"record", "yt"};
    // The subcommand is record yt; --serve 0 picks a free port as --port 0 does for serve.
    Serve serve({"--time-base", "10 Sekunden", "--channel", "ABCD-Eingang", "--serve", "0"}, {}, record);
    const quint16 port = serve.WaitForPort();
    ASSERT_NE(port, 0) << serve.Err();
    QWebSocket viewer;
    int recordFrames = 0;
    QObject::connect(&viewer, &QWebSocket::textMessageReceived, [&](const QString& text) {
        // contains() gives a bool, so each frame carrying records adds 1.
        recordFrames += QJsonDocument::fromJson(text.toUtf8()).object().contains("records");
    });
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));

    const QJsonObject first = JsonBody(port, "/api/v1/recording");
    EXPECT_EQ(first["kind"].toString(), "yt");
    EXPECT_EQ(first["inputs"].toString(), "ABCD");
    // 400 ms of recording adds records between the two requests.
    QTest::qWait(400);
    const QJsonObject later = JsonBody(port, "/api/v1/recording");
    EXPECT_GT(later["records"].toArray().size(), first["records"].toArray().size()) << "the recording grows";
    const QJsonArray newest = later["records"].toArray().last().toArray();
    // Each yt record is the time followed by the four raw readings of A to D.
    ASSERT_EQ(newest.size(), 5);
    const QJsonObject state = JsonBody(port, "/api/v1/state");
    EXPECT_EQ(state["device"].toString(), "Hardware: Keine, Simulation");
    EXPECT_TRUE(QTest::qWaitFor([&] { return recordFrames > 0; }, 5000)) << "records reach the WebSocket";

    serve.Signal(SIGINT);
    EXPECT_EQ(serve.WaitForExit(), 0) << serve.Err();
    const QByteArray out = serve.Out();
    // Standard output is read only after the exit, and each record ends in CRLF there, so the line
    // count is at least the number of records served earlier.
    EXPECT_GE(out.count("\r\n"), later["records"].toArray().size()) << "every record also went to standard output";
    EXPECT_TRUE(out.endsWith("\r\n"));
    QTcpSocket closed;
    closed.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    EXPECT_FALSE(closed.waitForConnected(2000)) << "the live view ends with the recording";
}

// Between ticks an hour apart the event loop still notices Ctrl+C at once.
TEST_F(CliServe, RecordWithTheLiveViewEndsOnCtrlCBetweenLongTicks) {
    // The interval is 3600000 ms, one hour, and --serve takes address and port together here.
    Serve serve({"--interval", "3600000", "--serve", "127.0.0.1:0"}, {}, {"record", "xy"});
    const quint16 port = serve.WaitForPort();
    ASSERT_NE(port, 0) << serve.Err();
    EXPECT_EQ(JsonBody(port, "/api/v1/recording")["kind"].toString(), "xy");
    serve.Signal(SIGINT);
    // The 3 s limit is far below one tick, so the exit cannot have waited for the next tick.
    EXPECT_EQ(serve.WaitForExit(3000), 0) << serve.Err();
}

}  // namespace
