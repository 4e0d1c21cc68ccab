// Dragging a measuring cursor: one mouse move event on the chart, delivered
// and painted (the cursor layer's strip and the chart's copy below it), on
// the Y-t page with four traces of 1,500 records and on the X-Y page with
// 8,191 points, where the cross-hair snaps to the nearest of them. Counters:
// the chart's Paint() runs during the moves (must be 0: a cursor never
// repaints the chart) and the pixels the chart copied to the screen per move.
//   QT_QPA_PLATFORM=offscreen cursor_move_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <memory>

#include "../tests/recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "paint_floor.h"
#include "recorders/time_base_table.h"
#include "ui/analysis/chart_analysis.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/analysis/recorder_analysis.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

using namespace movrant;
using namespace movrant::ui;

// Counts what reaches the chart: its paints and the pixels of its copies.
class PaintCount final : public QObject {
public:
    long long pixels = 0;
    long long events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            pixels += static_cast<long long>(r.width()) * r.height();
            ++events;
        }
        return false;
    }
};

struct Page {
    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    TDefDiagram* chart = nullptr;
    ChartAnalysis* analysis = nullptr;

    Page() {
        window.resize(438, 463);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
    }
    RecorderEnvironment Environment() {
        return {&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; }, [] {}, &window};
    }
};

std::unique_ptr<Page> YtPageWith1500Records() {
    auto p = std::make_unique<Page>();
    auto* page = new YtPage(&p->window);
    p->window.layout()->addWidget(page);
    auto* control = new YtControl(*page, p->Environment(), &p->window);
    p->chart = page->YTDiagram;
    p->analysis = AttachYtAnalysis(*page, *control, p->Environment());
    int row = 0;
    while (rec::TimeBaseAt(row).samples < 1500) ++row;
    page->Timeyt->setCurrentIndex(row);
    page->ytchannel->setCurrentIndex(6);  // A to D
    p->board.analog = [](int tick, int input) {
        return static_cast<std::int32_t>(std::lround(127 + 120 * std::sin(0.01 * tick * input + input)));
    };
    p->window.show();
    if (!QTest::qWaitForWindowExposed(&p->window)) std::fprintf(stderr, "window not exposed\n");
    page->ytstart->setValue(0);
    const int interval = control->Recorder().Params().intervalMs;
    while (page->ytstart->value() == 0) {
        p->clock.Advance(static_cast<std::uint32_t>(interval));
        p->board.NextTick();
        control->TimerTick();
    }
    return p;
}

std::unique_ptr<Page> XyPageWith8191Points() {
    auto p = std::make_unique<Page>();
    auto* page = new XyPage(&p->window);
    p->window.layout()->addWidget(page);
    auto* control = new XyControl(*page, p->Environment(), &p->window);
    control->xytimer->stop();
    p->chart = page->xydiagram;
    p->analysis = AttachXyAnalysis(*page, *control, p->Environment());
    p->window.show();
    if (!QTest::qWaitForWindowExposed(&p->window)) std::fprintf(stderr, "window not exposed\n");
    page->xystart->setValue(0);
    for (int i = 0; control->Recorder().Count() < rec::kXyCapacity && i < 100000; ++i) {
        p->board.analog = [i](int, int input) {
            const double t = 0.0037 * i;
            return static_cast<std::int32_t>(std::lround(127 + 120 * (input == 1 ? std::sin(t) : std::sin(2.3 * t + 1))));
        };
        control->xytimerTimer();
    }
    return p;
}

void DragAcross(benchmark::State& state, Page& page) {
    TDefDiagram& chart = *page.chart;
    // Both cursors placed first: the read-out is up and the chart has its size.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.width() / 4, chart.height() / 2));
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.width() * 3 / 4, chart.height() / 3));
    QApplication::processEvents();
    const QPoint grab = page.analysis->Layer().CursorPixel(0);
    QTest::mousePress(&chart, Qt::LeftButton, {}, grab);
    QApplication::processEvents();

    int paints = 0;
    const auto connection = QObject::connect(&chart, &TDefDiagram::OnPainted, [&paints] { ++paints; });
    PaintCount copies;
    chart.installEventFilter(&copies);
    const QRect plot(chart.Mapping().PlotLeft, chart.Mapping().PlotTop, chart.Mapping().PlotWidth,
                     chart.Mapping().PlotHeight);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the plot, a few pixels a move as a hand drags.
        const int span = plot.width();
        const int phase = (step * 3) % (2 * span);
        const int x = plot.left() + (phase < span ? phase : 2 * span - phase);
        const int y = plot.top() + (step * 2) % plot.height();
        ++step;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), chart.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        QApplication::processEvents();  // the layer's strip and the chart's copy below it
    }
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, grab);
    chart.removeEventFilter(&copies);
    QObject::disconnect(connection);
    state.counters["chart_paints"] = paints;
    state.counters["copied_px_per_move"] =
        benchmark::Counter(static_cast<double>(copies.pixels) / static_cast<double>(std::max(step, 1)));
    state.counters["chart_px"] = chart.width() * chart.height();
}

void BM_CursorMoveYt1500x4(benchmark::State& state) {
    static const std::unique_ptr<Page> page = YtPageWith1500Records();
    DragAcross(state, *page);
}

void BM_CrossHairMoveXy8191(benchmark::State& state) {
    static const std::unique_ptr<Page> page = XyPageWith8191Points();
    DragAcross(state, *page);
}

BENCHMARK(BM_CursorMoveYt1500x4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossHairMoveXy8191)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::PreferOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
