// The live page in Debian's Chromium, headless, driven through its DevTools
// protocol: it shows the simulated values the server hands out, draws the
// recording as it grows, obeys its own content security policy, and finds
// its way back after the server was gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hardware/boards/search_status_text.h"
#include "hardware/core/clock.h"
#include "hardware/core/device_kind.h"
#include "hardware/operations.h"
#include "live_test_support.h"
#include "liveview/json_text.h"
#include "liveview/live_server.h"

namespace {

using namespace movrant;
using live::LiveServer;
using live::RecordingLog;

constexpr const char* kChromium = "/usr/bin/chromium";

// The simulation on a clock the test sets, read as movrant-cli serve reads it.
class SimulationSource final : public live::LiveSource {
public:
    live::LiveState State() const override {
        live::IoReadings readings;
        readings.inputs = hw::ReadInputs();
        for (int input = 1; input <= 4; ++input) readings.analog[static_cast<std::size_t>(input - 1)] = hw::ReadAnalog(input);
        readings.outputs = hw::LastOutputs();
        readings.timeMs = hw::MsClock();
        return live::MakeLiveState(hw::SearchStatusText(hw::kSimulation), readings, rec::InputScales{});
    }
    std::string RecordingText() const override { return {}; }
};

// A headless Chromium and one page of it, spoken to over its DevTools socket.
class Browser {
public:
    Browser() {
        profile_.setAutoRemove(false);
        QStringList args{"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--remote-debugging-port=0", "--remote-allow-origins=*",
                         "--user-data-dir=" + profile_.path(), "about:blank"};
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QString::fromLatin1(kChromium), args);
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.contains("id")) {
                answers_[message["id"].toInt()] = message;
            } else {
                events_.push_back(message);
            }
        });
    }
    ~Browser() {
        socket_.close();
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
        // Its helper processes may still write their last files a moment later.
        QDir profile(profile_.path());
        (void)QTest::qWaitFor([&] { return profile.removeRecursively(); }, 5000);
    }

    // Connects to the page target; false when the browser did not come up.
    bool Open() {
        QFile portFile(profile_.filePath("DevToolsActivePort"));
        if (!QTest::qWaitFor([&] { return portFile.exists() && portFile.size() > 0; }, 30000)) return false;
        if (!portFile.open(QIODevice::ReadOnly)) return false;
        const quint16 port = static_cast<quint16>(portFile.readLine().trimmed().toUInt());
        const test::HttpReply list = test::Exchange(port, test::Get("/json/list"));
        const QJsonArray targets = QJsonDocument::fromJson(list.body).array();

        QString page;
        for (const QJsonValue& t : targets) {
            if (t["type"].toString() == "page") page = QStringLiteral("ws://127.0.0.1:%1/devtools/page/%2").arg(port).arg(t["id"].toString());
        }
        if (page.isEmpty()) return false;
        socket_.open(QUrl(page));
        return QTest::qWaitFor([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000);
    }

    std::optional<QJsonObject> Call(const QString& method, const QJsonObject& params = {}) {
        const int id = ++lastId_;
        socket_.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", method}, {"params", params}}).toJson(QJsonDocument::Compact)));
        if (!QTest::qWaitFor([&] { return answers_.count(id) > 0; }, 10000)) return std::nullopt;
        return answers_[id];
    }

    // The value of a script expression in the page (JSON-able values only).
    QJsonValue Evaluate(const QString& expression) {
        const auto answer = Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
        if (!answer) return QJsonValue();
        return (*answer)["result"].toObject()["result"].toObject()["value"];
    }

    // Errors the page reported: exceptions, console errors, and the
    // browser's own log entries (a blocked script shows there).
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const QJsonObject& e : events_) {
            const QString method = e["method"].toString();
            const QJsonObject params = e["params"].toObject();
            if (method == "Runtime.exceptionThrown") {
                errors.push_back(QJsonDocument(params).toJson(QJsonDocument::Compact).toStdString());
            } else if (method == "Runtime.consoleAPICalled" && params["type"].toString() == "error") {
                errors.push_back(QJsonDocument(params).toJson(QJsonDocument::Compact).toStdString());
            } else if (method == "Log.entryAdded" && params["entry"].toObject()["level"].toString() == "error") {
                const QJsonObject entry = params["entry"].toObject();
                errors.push_back((entry["text"].toString() + " " + entry["url"].toString()).toStdString());
            }
        }
        return errors;
    }

private:
    QTemporaryDir profile_;
    QProcess process_;
    QWebSocket socket_;
    int lastId_ = 0;
    std::map<int, QJsonObject> answers_;
    std::vector<QJsonObject> events_;
};

// What the page shows, read from its elements.
constexpr const char* kShown = R"JS(JSON.stringify({
  device: document.querySelector('#device').textContent,
  values: [...document.querySelectorAll('.input .value')].map((e) => e.textContent),
  units: [...document.querySelectorAll('.input .unit')].map((e) => e.textContent),
  lit: [...document.querySelectorAll('#input-lamps .lamp.on')].map((e) => Number(e.dataset.bit)).sort(),
  inputs: document.querySelector('#inputs-value').textContent,
  outputs: document.querySelector('#outputs-value').textContent,
  count: Number(document.querySelector('#record-count').textContent),
  info: document.querySelector('#recording-info').textContent,
  connection: document.querySelector('#connection').textContent,
  download: document.querySelector('#download').textContent,
}))JS";

// Pixels of pen A's yellow on the chart's canvas.
constexpr const char* kYellowPixels = R"JS((() => {
  const c = document.querySelector('#chart');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] < 80 && d[i + 3] > 200) n++;
  return n;
})())JS";

QJsonObject Shown(Browser& browser) { return QJsonDocument::fromJson(browser.Evaluate(kShown).toString().toUtf8()).object(); }

// The value as the page writes it: two decimals, a decimal comma.
QString PageNumber(double value) { return QString::fromStdString(live::JsonTwoDecimals(value)).replace('.', ','); }

QJsonArray ExpectedValues(const live::LiveState& state) {
    QJsonArray values;
    for (const live::AnalogInput& a : state.analog) values.append(PageNumber(a.value));
    return values;
}

class LivePageInChromium : public ::testing::Test {
protected:
    LivePageInChromium() { test::EnsureQtCoreApplication(); }

    void StartServer(quint16 port) {
        server_ = std::make_unique<LiveServer>(source_, log_);
        ASSERT_TRUE(server_->Listen(QHostAddress(QHostAddress::LocalHost), port)) << server_->ErrorText().toStdString();
    }

    hw::ManualClock clock_{12345};
    hw::ScopedClock clockInstalled_{clock_};
    SimulationSource source_;
    RecordingLog log_;
    std::unique_ptr<LiveServer> server_;
};

TEST_F(LivePageInChromium, ShowsTheSimulatedValuesDrawsTheGrowingRecordingAndReconnects) {
    if (!QFile::exists(kChromium)) GTEST_SKIP() << kChromium << " is not installed (scripts/install-deps.sh installs it)";
    StartServer(0);
    const quint16 port = server_->Port();

    // A Y-t sweep at 20 ms of the simulation, the clock moving with it.
    log_.Start(live::YtSetup(rec::YtChannel::ABCD, 51.0));
    QTimer sweep;
    std::int32_t t = 0;
    QObject::connect(&sweep, &QTimer::timeout, [&] {
        log_.Append(rec::YtSample{hw::ReadAnalog(1), hw::ReadAnalog(2), hw::ReadAnalog(3), hw::ReadAnalog(4), t});
        t += 20;
    });
    sweep.start(20);

    Browser browser;
    ASSERT_TRUE(browser.Open()) << "no DevTools connection to Chromium";
    ASSERT_TRUE(browser.Call("Runtime.enable"));
    ASSERT_TRUE(browser.Call("Log.enable"));
    ASSERT_TRUE(browser.Call("Page.navigate", {{"url", QStringLiteral("http://127.0.0.1:%1/").arg(port)}}));

    const live::LiveState state = source_.State();
    const QJsonArray expected = ExpectedValues(state);
    QJsonObject shown;
    const bool showsState = QTest::qWaitFor(
        [&] {
            shown = Shown(browser);
            return shown["values"].toArray() == expected && shown["count"].toInt() > 0;
        },
        30000);
    ASSERT_TRUE(showsState) << QJsonDocument(shown).toJson().toStdString();
    EXPECT_EQ(shown["device"].toString(), "Hardware: Keine, Simulation");
    EXPECT_EQ(shown["units"].toArray(), (QJsonArray{"V", "V", "V", "V"}));
    QJsonArray lit;
    for (int bit = 0; bit < 8; ++bit) {
        if (state.inputs & (1 << bit)) lit.append(bit);
    }
    EXPECT_EQ(shown["lit"].toArray(), lit) << "the lamps of input byte " << state.inputs;
    EXPECT_EQ(shown["inputs"].toString(), QString::number(state.inputs));
    EXPECT_EQ(shown["outputs"].toString(), "0");
    EXPECT_EQ(shown["info"].toString(), "Y-t-Schreiber: läuft (A, B, C, D)");
    EXPECT_EQ(shown["connection"].toString(), "Verbunden");
    EXPECT_EQ(shown["download"].toString(), "Daten herunterladen");

    // The recording grows on the page, and its trace is drawn.
    const int before = shown["count"].toInt();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(browser)["count"].toInt() > before + 10; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.Evaluate(kYellowPixels).toInt() > 0; }, 5000))
        << "no trace of input A on the chart";

    // The server goes away and comes back on its port with other values.
    server_.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(browser)["connection"].toString().startsWith("Getrennt"); }, 10000));
    clock_.Set(40000);
    StartServer(port);
    const QJsonArray later = ExpectedValues(source_.State());
    ASSERT_NE(later, expected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(browser)["values"].toArray() == later; }, 20000))
        << QJsonDocument(Shown(browser)).toJson().toStdString();
    EXPECT_EQ(Shown(browser)["connection"].toString(), "Verbunden");
    sweep.stop();

    // A page in a browser that a refused script or a broken frame would show.
    std::vector<std::string> errors;
    for (const std::string& e : browser.Errors()) {
        // Expected while the server was away, and nothing else.
        if (e.find("ERR_CONNECTION_REFUSED") == std::string::npos && e.find("WebSocket") == std::string::npos) errors.push_back(e);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
