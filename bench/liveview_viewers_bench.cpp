// The live view under a class: the simulation read every 10 ms as the I/O
// page reads it, a Y-t sweep at " 20 Sekunden" (20 ms ticks, 1000 records
// at best) fed to the live view, and 30 WebSocket viewers in a second
// process. Prints, for a sweep without and a sweep with the viewers: the
// records kept, this process's CPU share of one core, and the ticks' worst
// delays; the latency from a record's keeping to its arrival at the viewers;
// and this process's memory while viewers come and go for a while.
// A timed program, not a micro-benchmark.
//
//   liveview_viewers_bench [--viewers N] [--churn-seconds S]   (defaults 30, 120)
//
// The viewers run as "liveview_viewers_bench --viewers-at PORT N FILE" and
// "--churn-at PORT N SECONDS", started by the program itself.
#include <malloc.h>
#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "liveview/live_documents.h"
#include "liveview/live_server.h"
#include "recorders/board_readings.h"
#include "recorders/yt_recorder.h"

namespace {

using namespace movrant;

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// What the allocator hands out right now: unlike the resident size, free
// blocks it keeps for later do not count.
long long HeapInUseKb() { return static_cast<long long>(mallinfo2().uordblks) / 1024; }

long long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return 0;
}

// The longest gap between the ticks of one timer. It keeps no list: the
// memory figures must show the server's, not the measurement's.
class TickGaps {
public:
    void Tick() {
        const long long now = MonotonicNs();
        if (last_) worstNs_ = std::max(worstNs_, now - last_);
        last_ = now;
    }
    void Reset() {
        worstNs_ = 0;
        last_ = 0;
    }
    double Worst() const { return static_cast<double>(worstNs_) / 1e6; }

private:
    long long worstNs_ = 0;
    long long last_ = 0;
};

// The I/O page's reading every 10 ms; the server only gets its last result.
class IoPage final : public live::LiveSource {
public:
    IoPage() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            gaps.Tick();
            live::IoReadings r;
            r.inputs = hw::ReadInputs();
            for (int i = 1; i <= 4; ++i) r.analog[static_cast<std::size_t>(i - 1)] = hw::ReadAnalog(i);
            r.outputs = hw::LastOutputs();
            r.timeMs = hw::MsClock();
            state_ = live::MakeLiveState(hw::SearchStatusText(hw::kSimulation), r, rec::InputScales{});
        });
        timer_.start(10);
    }
    live::LiveState State() const override { return state_; }
    std::string RecordingText() const override { return {}; }
    TickGaps gaps;

private:
    QTimer timer_;
    live::LiveState state_;
};

class NoSegments final : public rec::SegmentSink {
public:
    void DrawSegment(int, double, double, double, double) override {}
};

// The Y-t recorder on its 20 ms timer, feeding the live view's log.
class YtSweep {
public:
    explicit YtSweep(live::RecordingLog& log) : recorder_(hw::CurrentClock()), log_(log) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        ended_.setSingleShot(true);
    }
    // One sweep of row 4 (" 20 Sekunden"); returns when it ended.
    void Run() {
        keptAtNs.clear();
        gaps.Reset();
        recorder_.Switch(rec::StartSwitch::kRun, 4);
        log_.Start(live::YtSetup(rec::YtChannel::ABCD, 51.0));
        timer_.start(recorder_.Params().intervalMs);
        QEventLoop loop;
        QObject::connect(&ended_, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Sweep after sweep until Stop().
    void RunContinuously() {
        continuous_ = true;
        recorder_.Switch(rec::StartSwitch::kRun, 4);
        log_.Start(live::YtSetup(rec::YtChannel::ABCD, 51.0));
        timer_.start(recorder_.Params().intervalMs);
    }
    void Stop() {
        continuous_ = false;
        timer_.stop();
        recorder_.Switch(rec::StartSwitch::kStop, 4);
        log_.Stop();
    }
    std::size_t Kept() const { return recorder_.Count(); }
    // record time -> when it was kept (two ticks late in one millisecond
    // share a time; the first counts)
    std::map<std::int32_t, long long> keptAtNs;
    TickGaps gaps;

private:
    void Tick() {
        gaps.Tick();
        const rec::TickOutcome outcome = recorder_.Tick(board_, sink_, rec::YtChannel::ABCD, scales_, false);
        if (outcome == rec::TickOutcome::kKept) {
            const rec::YtSample& s = recorder_.Kept().back();
            log_.Append(s);
            if (!continuous_) keptAtNs.emplace(s.TimeMs, MonotonicNs());
        } else if (outcome == rec::TickOutcome::kEnded) {
            recorder_.Switch(rec::StartSwitch::kStop, 4);
            log_.Stop();
            if (continuous_) {
                recorder_.Switch(rec::StartSwitch::kRun, 4);
                log_.Start(live::YtSetup(rec::YtChannel::ABCD, 51.0));
                return;
            }
            timer_.stop();
            ended_.start(0);
        }
    }

    rec::YtRecorder recorder_;
    live::RecordingLog& log_;
    rec::BoardReadings board_;
    NoSegments sink_;
    rec::InputScales scales_;
    QTimer timer_;
    QTimer ended_;
    bool continuous_ = false;
};

struct SweepFigures {
    std::size_t kept = 0;
    double cpuShare = 0;
    double ioWorstMs = 0;
    double ytWorstMs = 0;
};

SweepFigures MeasureSweep(YtSweep& sweep, IoPage& io) {
    io.gaps.Reset();
    const double cpu = bench::CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    sweep.Run();
    SweepFigures f;
    f.cpuShare = 100.0 * (bench::CpuSeconds() - cpu) / (static_cast<double>(wall.elapsed()) / 1000.0);
    f.kept = sweep.Kept();
    f.ioWorstMs = io.gaps.Worst();
    f.ytWorstMs = sweep.gaps.Worst();
    return f;
}

void PrintSweep(const char* what, const SweepFigures& f) {
    std::printf("%-22s %4zu of 1000 records kept, CPU %5.2f %% of one core, worst gap: I/O tick %.1f ms, "
                "recorder tick %.1f ms\n",
                what, f.kept, f.cpuShare, f.ioWorstMs, f.ytWorstMs);
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// --- the viewers' side, in a process of their own ---------------------------

// Each viewer writes "viewer time_ms received_ns" for every record of the
// running recording it sees, until that recording stops.
int RunViewers(quint16 port, int count, const QString& file) {
    struct Seen {
        int viewer;
        int key;
        long long ns;
    };
    std::vector<Seen> seen;
    seen.reserve(static_cast<std::size_t>(count) * 1100);
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    std::vector<int> state(static_cast<std::size_t>(count), 0);  // 0 waiting for a run, 1 running, 2 done
    int done = 0;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&, i](const QString& text) {
            const long long ns = MonotonicNs();
            const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
            int& s = state[static_cast<std::size_t>(i)];
            QJsonArray records = frame["records"].toArray();
            if (frame.contains("recording")) {
                const QJsonObject rec = frame["recording"].toObject();
                const bool running = rec["running"].toBool();
                if (s == 0 && running) s = 1;
                if (rec.contains("records") && s == 1) records = rec["records"].toArray();
                if (s == 1 && !running) {
                    for (const QJsonValue& r : records) seen.push_back({i, r.toArray()[0].toInt(), ns});
                    s = 2;
                    if (++done == count) QCoreApplication::quit();
                    return;
                }
            }
            if (s != 1) return;
            for (const QJsonValue& r : records) seen.push_back({i, r.toArray()[0].toInt(), ns});
        });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));
        sockets.push_back(std::move(socket));
    }
    QCoreApplication::exec();
    std::FILE* out = std::fopen(file.toLocal8Bit().constData(), "w");
    if (!out) return 1;
    for (const Seen& s : seen) std::fprintf(out, "%d %d %lld\n", s.viewer, s.key, s.ns);
    std::fclose(out);
    return 0;
}

// Viewers coming and going for `seconds`: all connect, watch for two
// seconds, leave; the page and the recording are fetched meanwhile.
int RunChurn(quint16 port, int count, int seconds) {
    QElapsedTimer wall;
    wall.start();
    int rounds = 0;
    while (wall.elapsed() < seconds * 1000LL) {
        std::vector<std::unique_ptr<QWebSocket>> sockets;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(std::make_unique<QWebSocket>());
            sockets.back()->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/live").arg(port)));
        }
        for (const char* target : {"/", "/live.js", "/live.css", "/api/v1/recording", "/api/v1/state"}) {
            QTcpSocket http;
            http.connectToHost(QStringLiteral("127.0.0.1"), port);
            http.write(QByteArray("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
            (void)QTest::qWaitFor([&] { return http.state() == QAbstractSocket::UnconnectedState; }, 5000);
        }
        QTest::qWait(2000);
        for (auto& s : sockets) s->close();
        QTest::qWait(500);
        ++rounds;
    }
    std::printf("viewers came and went %d times\n", rounds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The viewers' process prints into the same terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--viewers-at") == 0) {
        return RunViewers(static_cast<quint16>(std::atoi(argv[2])), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    if (argc == 5 && std::strcmp(argv[1], "--churn-at") == 0) {
        return RunChurn(static_cast<quint16>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    int viewers = 30, churnSeconds = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--viewers") == 0) viewers = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--churn-seconds") == 0) churnSeconds = std::atoi(argv[i + 1]);
    }

    {
        // The longest work the server does at once on the event loop: a
        // whole recording for a viewer that joins, or for /api/v1/recording.
        live::RecordingLog full;
        full.Start(live::YtSetup(rec::YtChannel::ABCD, 51.0));
        for (int i = 0; i < 1500; ++i) full.Append(rec::YtSample{i % 256, 255 - i % 256, 17, 200, i * 57600});
        live::RecordingLog points;
        points.Start(live::XySetup(1, 2, 51.0));
        for (int i = 0; i < 8191; ++i) points.Append(rec::XyPoint{i % 256, (i * 7) % 256});
        for (const auto& [name, logOf] : {std::pair<const char*, live::RecordingLog*>{"Y-t, 1500 records", &full},
                                          {"X-Y, 8191 points", &points}}) {
            QElapsedTimer t;
            t.start();
            std::size_t bytes = 0;
            for (int i = 0; i < 20; ++i) bytes = live::RecordingJson(*logOf).size();
            std::printf("whole recording document, %s: %zu bytes in %.2f ms\n", name, bytes,
                        static_cast<double>(t.nsecsElapsed()) / 20e6);
        }
    }

    IoPage io;
    live::RecordingLog log;
    YtSweep sweep(log);
    live::LiveServer server(io, log);
    if (!server.Listen(QHostAddress(QHostAddress::LocalHost), 0)) return 1;
    const QString self = QCoreApplication::applicationFilePath();
    const QString port = QString::number(server.Port());

    const SweepFigures alone = MeasureSweep(sweep, io);
    PrintSweep("no viewers:", alone);

    QTemporaryDir dir;
    const QString seenFile = dir.filePath("seen.txt");
    QProcess viewerProcess;
    viewerProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    viewerProcess.start(self, {"--viewers-at", port, QString::number(viewers), seenFile});
    if (!QTest::qWaitFor([&] { return server.ViewerCount() == viewers; }, 30000)) {
        std::printf("only %d of %d viewers connected\n", server.ViewerCount(), viewers);
        return 1;
    }
    QTest::qWait(500);
    const SweepFigures watched = MeasureSweep(sweep, io);
    char label[64];
    std::snprintf(label, sizeof label, "%d viewers:", viewers);
    PrintSweep(label, watched);
    std::printf("the live view adds %.2f %% of one core\n", watched.cpuShare - alone.cpuShare);

    if (!QTest::qWaitFor([&] { return viewerProcess.state() == QProcess::NotRunning; }, 30000)) {
        std::printf("the viewers did not see the sweep end\n");
        return 1;
    }
    std::vector<double> latencies;
    std::map<int, int> perViewer;
    std::ifstream in(seenFile.toStdString());
    for (int viewer, key; in >> viewer >> key;) {
        long long ns = 0;
        in >> ns;
        const auto kept = sweep.keptAtNs.find(key);
        if (kept == sweep.keptAtNs.end()) continue;
        latencies.push_back(static_cast<double>(ns - kept->second) / 1e6);
        ++perViewer[viewer];
    }
    int fewest = perViewer.empty() ? 0 : std::min_element(perViewer.begin(), perViewer.end(), [](auto& a, auto& b) {
                                             return a.second < b.second;
                                         })->second;
    std::printf("record to viewer: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms "
                "(%zu arrivals; every viewer got at least %d of the %zu kept records)\n",
                Percentile(latencies, 0.5), Percentile(latencies, 0.95), Percentile(latencies, 1.0), latencies.size(),
                fewest, sweep.Kept());

    // Viewers come and go while sweeps follow each other.
    sweep.RunContinuously();
    QProcess churn;
    churn.setProcessChannelMode(QProcess::ForwardedChannels);
    churn.start(self, {"--churn-at", port, QString::number(viewers), QString::number(churnSeconds)});
    struct Memory {
        long long resident;
        long long heap;
    };
    std::vector<Memory> memory;  // kB, every 5 s
    QElapsedTimer wall;
    wall.start();
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        memory.push_back({ResidentKb(), HeapInUseKb()});
    });
    sample.start(5000);
    (void)QTest::qWaitFor([&] { return churn.state() == QProcess::NotRunning; }, (churnSeconds + 60) * 1000);
    sample.stop();
    sweep.Stop();
    QTest::qWait(1500);
    std::printf("memory while viewers came and went for %d s, every 5 s (resident / heap in use, kB):", churnSeconds);
    for (const Memory& m : memory) std::printf(" %lld/%lld", m.resident, m.heap);
    std::printf("\n");
    if (memory.size() > 4) {
        const Memory early = memory[2], last = memory.back();
        long long topResident = 0, topHeap = 0;
        for (const Memory& m : memory) {
            topResident = std::max(topResident, m.resident);
            topHeap = std::max(topHeap, m.heap);
        }
        std::printf("resident: %lld kB after 15 s, highest %lld kB, last %lld kB; heap in use: %lld kB after 15 s, "
                    "highest %lld kB, last %lld kB; %d viewers left at the end\n",
                    early.resident, topResident, last.resident, early.heap, topHeap, last.heap, server.ViewerCount());
    }
    return 0;
}
