// Full repaint of an 800 x 500 chart whose owner redraws its record in
// OnPainted with DrawLine: four Y-t traces of 1,500 segments, and one X-Y
// trace of 8,191 segments. The floor is the same pixel points drawn with one
// bare QPainter::drawPolyline per trace on an equal QImage. At the end the
// ratios to the floor are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "paint_floor.h"
#include "ui/chart/def_diagram.h"

namespace {

struct Point {
    double x, y;
};
using Trace = std::vector<Point>;

using movrant::bench::kTracePens;

// Four inputs swinging at different rates over a 10 s sweep of 0..5 V, as
// the recorder stores them: raw 8-bit readings (51 per volt) with one count
// of converter noise, divided back into volts.
std::vector<Trace> YtTraces(int segments) {
    std::vector<Trace> traces(4);
    std::uint32_t seed = 12345;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= segments; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double t = 10.0 * i / segments;
            const int noise = int((seed >> 16) % 3) - 1;
            const long raw = std::lround(51 * (2.5 + 2.0 * std::sin(0.7 * (k + 1) * t + k))) + noise;
            traces[std::size_t(k)].push_back({t, static_cast<double>(raw) / 51.0});
        }
    }
    return traces;
}

// One X-Y figure of 8,191 points over 0..5 V on both axes.
std::vector<Trace> XyTraces(int segments) {
    Trace trace;
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * 3.14159265358979 * 4 * i / segments;
        trace.push_back({2.5 + 2.2 * std::sin(3 * a), 2.5 + 2.2 * std::sin(4 * a + 0.5)});
    }
    return {trace};
}

std::vector<Trace> TracesFor(int traces, int segments) { return traces == 4 ? YtTraces(segments) : XyTraces(segments); }

void SetUpChart(TDefDiagram& chart) {
    chart.resize(800, 500);
    chart.SetColor(QColor(0, 0, 128));
    chart.SetColorGrid(QColor(128, 128, 128));
    chart.SetColorText(QColor(192, 192, 192));
    chart.SetCaptionX("t in Sekunden");
    chart.SetCaptionY("U in Volt");
    chart.SetXmax(10);
    chart.SetYmax(5);
}

void DrawRecord(TDefDiagram& chart, const std::vector<Trace>& traces) {
    for (std::size_t k = 0; k < traces.size(); ++k) {
        chart.SetColorLine(kTracePens[k]);
        const Trace& t = traces[k];
        for (std::size_t i = 1; i < t.size(); ++i) chart.DrawLine(t[i - 1].x, t[i - 1].y, t[i].x, t[i].y);
    }
}

// Paint(): background, grid, labels, captions, then the owner's record.
void BM_ChartRepaint(benchmark::State& state) {
    const std::vector<Trace> traces = TracesFor(int(state.range(0)), int(state.range(1)));
    TDefDiagram chart;
    SetUpChart(chart);
    QObject::connect(&chart, &TDefDiagram::OnPainted, [&traces](TDefDiagram* c) { DrawRecord(*c, traces); });
    for (auto _ : state) {
        chart.Paint();
        benchmark::DoNotOptimize(chart.GetCanvas().Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// The owner's record alone, drawn into the chart's canvas.
void BM_ChartDrawLinesOnly(benchmark::State& state) {
    const std::vector<Trace> traces = TracesFor(int(state.range(0)), int(state.range(1)));
    TDefDiagram chart;
    SetUpChart(chart);
    chart.Paint();
    for (auto _ : state) {
        DrawRecord(chart, traces);
        benchmark::DoNotOptimize(chart.GetCanvas().Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// The floor: the same pixels, one drawPolyline per trace on an equal image.
void BM_PolylineFloor(benchmark::State& state) {
    const std::vector<Trace> traces = TracesFor(int(state.range(0)), int(state.range(1)));
    TDefDiagram chart;
    SetUpChart(chart);
    chart.Paint();
    std::vector<QPolygon> polylines;
    for (const Trace& t : traces) {
        QPolygon polyline;
        for (const Point& p : t) polyline << QPoint(chart.XToPixel(p.x), chart.YToPixel(p.y));
        polylines.push_back(polyline);
    }
    movrant::bench::TimePolylineFloor(state, QSize(800, 500), polylines);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void Shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"traces", "segments"})->Args({4, 1500})->Args({1, 8191})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ChartRepaint)->Apply(Shapes);
BENCHMARK(BM_ChartDrawLinesOnly)->Apply(Shapes);
BENCHMARK(BM_PolylineFloor)->Apply(Shapes);

// Prints the usual table, then each chart figure's ratio to the floor, on
// CPU time (the drawing is single-threaded; CPU time keeps the ratios
// steady on a busy machine) and on wall time. With repetitions the medians
// count.
class RatioReporter : public movrant::bench::RunTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string shape : {"traces:4/segments:1500", "traces:1/segments:8191"}) {
            const Times floor = Of("BM_PolylineFloor/" + shape);
            const Times repaint = Of("BM_ChartRepaint/" + shape);
            const Times lines = Of("BM_ChartDrawLinesOnly/" + shape);
            if (floor.cpu <= 0) continue;
            std::printf("%s (us, cpu/wall): full repaint %.0f/%.0f = %.2f/%.2f x floor; DrawLine alone %.0f/%.0f = "
                        "%.2f/%.2f x floor; floor %.0f/%.0f\n",
                        shape.c_str(), repaint.cpu, repaint.wall, repaint.cpu / floor.cpu, repaint.wall / floor.wall,
                        lines.cpu, lines.wall, lines.cpu / floor.cpu, lines.wall / floor.wall, floor.cpu, floor.wall);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    movrant::bench::PreferOffscreen();
    QApplication app(argc, argv);
    RatioReporter reporter;
    movrant::bench::RunBenchmarks(argc, argv, reporter);
    return 0;
}
