// Full repaint of a recorder chart at the buffer limit, through the real
// path: the recorder core's repaint into the chart by DrawLine. Y-t: four
// traces of 1,499 segments; bit: eight step traces of 1,499 level lines plus
// their edges. The floor is the same pixel points drawn with one bare
// QPainter::drawPolyline per trace on an equal QImage. Also the text export
// of 1,500 Y-t records to the clipboard. Ratios to the floor are printed at
// the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygon>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "hardware/core/clock.h"
#include "paint_floor.h"
#include "recorders/bit_recorder.h"
#include "recorders/export_text.h"
#include "recorders/yt_recorder.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/recorder_controls.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/recorder_seams.h"

namespace {

using namespace movrant;

using movrant::bench::kTracePens;

// A full 24-hour sweep on the simulation's waves (their periods are 36 to 40
// s, so every trace swings up and down between most samples).
class WaveBoard final : public rec::ReadingSource {
public:
    explicit WaveBoard(hw::Clock& clock) : clock_(clock) {}
    std::int32_t ReadAnalog(int input) override {
        const double t = clock_.NowMs() / 1000.0;
        return static_cast<std::int32_t>(std::lround(127 + 127 * std::cos(0.17 * input * t + input)));
    }
    std::int32_t ReadInputs() override {
        seed_ = seed_ * 1664525u + 1013904223u;
        // Each input changes now and then: about one edge in four samples.
        if ((seed_ >> 24) < 64) inputs_ ^= 1 << ((seed_ >> 16) & 7);
        return inputs_;
    }
    void WriteOutputs(std::int32_t) override {}

private:
    hw::Clock& clock_;
    std::uint32_t seed_ = 12345;
    int inputs_ = 0x5A;
};

class NullSink final : public rec::SegmentSink {
public:
    void DrawSegment(int, double, double, double, double) override {}
};

struct Recordings {
    hw::ManualClock clock{0};
    rec::YtRecorder yt{clock};
    rec::BitRecorder bit{clock};
    Recordings() {
        WaveBoard board(clock);
        NullSink sink;
        yt.Switch(rec::StartSwitch::kRun, 22);
        while (yt.Tick(board, sink, rec::YtChannel::ABCD, {}, false) != rec::TickOutcome::kEnded) clock.Advance(57600);
        bit.Switch(rec::StartSwitch::kRun, 22);
        while (bit.Tick(board, sink) != rec::TickOutcome::kEnded) clock.Advance(57600);
    }
};

const Recordings& Recorded() {
    static const Recordings recordings;
    return recordings;
}

void SetUpChart(TDefDiagram& chart, bool bit) {
    chart.resize(800, 500);
    chart.SetColor(QColor(0, 0, 128));
    chart.SetColorGrid(QColor(128, 128, 128));
    chart.SetColorText(QColor(192, 192, 192));
    chart.SetXmax(86400);
    chart.SetYmax(bit ? 8 : 5);
    if (bit) chart.SetYdiv(1);
}

// What the controllers' repaint does: the core draws into the chart.
void DrawRecord(TDefDiagram& chart, bool bit) {
    ui::ChartSegmentSink sink(&chart, [](int pen) { return kTracePens[pen > 0 ? pen - 1 : 0]; });
    if (bit) {
        Recorded().bit.Repaint(sink);
    } else {
        Recorded().yt.Repaint(sink, rec::YtChannel::ABCD, {});
    }
}

// The same pixel points as polylines: a Y-t trace through its samples; a bit
// trace through the corners of its steps.
std::vector<QPolygon> Polylines(const TDefDiagram& chart, bool bit) {
    std::vector<QPolygon> lines;
    if (!bit) {
        const auto kept = Recorded().yt.Kept();
        for (int input = 1; input <= 4; ++input) {
            QPolygon p;
            for (const rec::YtSample& s : kept)
                p << QPoint(chart.XToPixel(s.TimeMs / 1000.0), chart.YToPixel(s.Raw(input) / 51.0));
            lines.push_back(p);
        }
        return lines;
    }
    const auto kept = Recorded().bit.Kept();
    for (int k = 0; k < 8; ++k) {
        QPolygon p;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const double y = k + 0.5 * ((kept[i].Inputs >> k) & 1);
            const int x = chart.XToPixel(kept[i].TimeMs / 1000.0);
            if (i > 0) p << QPoint(x, p.back().y());
            p << QPoint(x, chart.YToPixel(y));
        }
        lines.push_back(p);
    }
    return lines;
}

// Paint(): background, grid, labels, then the recorder's repaint.
void BM_FullRepaint(benchmark::State& state) {
    const bool bit = state.range(0) != 0;
    TDefDiagram chart;
    SetUpChart(chart, bit);
    QObject::connect(&chart, &TDefDiagram::OnPainted, [bit](TDefDiagram* c) { DrawRecord(*c, bit); });
    for (auto _ : state) {
        chart.Paint();
        benchmark::DoNotOptimize(chart.GetCanvas().Image().constBits());
    }
}

// The recorder's repaint alone.
void BM_TracesOnly(benchmark::State& state) {
    const bool bit = state.range(0) != 0;
    TDefDiagram chart;
    SetUpChart(chart, bit);
    chart.Paint();
    for (auto _ : state) {
        DrawRecord(chart, bit);
        benchmark::DoNotOptimize(chart.GetCanvas().Image().constBits());
    }
}

void BM_PolylineFloor(benchmark::State& state) {
    const bool bit = state.range(0) != 0;
    TDefDiagram chart;
    SetUpChart(chart, bit);
    chart.Paint();
    movrant::bench::TimePolylineFloor(state, QSize(800, 500), Polylines(chart, bit));
}

// "Kopieren als Text" of 1,500 Y-t records with all four inputs, memo included.
void BM_CopyText1500(benchmark::State& state) {
    QWidget window;
    QMenu* menu = ui::MakeCopyMenu(&window, "menu");
    auto* memo = new QPlainTextEdit(&window);
    ui::RecorderExport exports(menu, &window, [] {
        return rec::YtExportText(Recorded().yt.Kept(), rec::YtChannel::ABCD, {}, ',');
    }, state.range(0) ? memo : nullptr);
    for (auto _ : state) exports.CopyText();
    state.counters["records"] = static_cast<double>(Recorded().yt.Count());
}

void Charts(benchmark::internal::Benchmark* b) {
    b->ArgName("bit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FullRepaint)->Apply(Charts);
BENCHMARK(BM_TracesOnly)->Apply(Charts);
BENCHMARK(BM_PolylineFloor)->Apply(Charts);
BENCHMARK(BM_CopyText1500)->ArgName("memo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

class RatioReporter : public bench::RunTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* shape : {"bit:0", "bit:1"}) {
            const double floor = Of(std::string("BM_PolylineFloor/") + shape).cpu;
            const double full = Of(std::string("BM_FullRepaint/") + shape).cpu;
            const double traces = Of(std::string("BM_TracesOnly/") + shape).cpu;
            if (floor <= 0) continue;
            const std::string key = shape;
            std::printf("%s (ms cpu): full repaint %.2f = %.2f x floor; traces alone %.2f = %.2f x floor; floor %.2f"
                        " (wall: %.2f, %.2f, %.2f)\n",
                        shape[4] == '0' ? "Y-t 4 x 1499" : "bit 8 x 1499 + edges", full, full / floor, traces,
                        traces / floor, floor, Of("BM_FullRepaint/" + key).wall, Of("BM_TracesOnly/" + key).wall,
                        Of("BM_PolylineFloor/" + key).wall);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::PreferOffscreen();
    QApplication app(argc, argv);
    std::printf("records: Y-t %zu, bit %zu\n", Recorded().yt.Count(), Recorded().bit.Count());
    RatioReporter reporter;
    bench::RunBenchmarks(argc, argv, reporter);
    return 0;
}
