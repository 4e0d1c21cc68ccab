// The X-Y recorder on its page, driven through its controller:
// - one tick with both readings from the simulation, the labels and the
//   cursor moved by exclusive-or, including the copy of the changed areas to
//   the screen (the clock jumps 250 ms per reading, so the point moves);
// - the full repaint of a chart 800 x 500 with a trace of 8190 segments,
//   against the floor of one bare QPainter::drawPolyline of the same pixel
//   points on an equal QImage;
// - "Kopieren als Text" of 8191 points to the clipboard.
// At the end the ratios and the paint counts are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench_figures.h"
#include "hardware/core/clock.h"
#include "paint_floor.h"
#include "recorders/board_readings.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"

namespace {

using movrant::ui::XyControl;

namespace rec = movrant::rec;

// A figure over most of both ranges, a new point every tick.
class Figure final : public rec::ReadingSource {
public:
    std::int32_t ReadInputs() override { return 0; }
    void WriteOutputs(std::int32_t) override {}
    std::int32_t ReadAnalog(int input) override {
        const double a = 2 * 3.14159265358979 * 4 * step / rec::kXyCapacity;
        const double v = input == 1 ? 128 + 110 * std::sin(3 * a) : 128 + 110 * std::sin(4 * a + 0.5);
        return static_cast<int>(std::lround(v));
    }
    int step = 0;
};

struct PaintCounter final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paintEvents;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) area += r.width() * r.height();
        }
        return false;
    }
    long paintEvents = 0;
    long area = 0;
};

struct Rig {
    Rig() {
        page.resize(800, 600);  // the chart gets about 800 x 500 above the control panel
        movrant::ui::RecorderEnvironment env;
        env.board = &board;
        env.boardSetUp = &boardSetUp;
        env.window = &page;
        control = std::make_unique<XyControl>(page, env);
        control->xytimer->stop();
        page.show();
        (void)QTest::qWaitForWindowExposed(&page);
        QCoreApplication::processEvents();
        QObject::connect(page.xydiagram, &TDefDiagram::OnPainted, [this] { ++chartPaints; });
    }
    XyPage page;
    rec::BoardReadings board;  // the simulation, between the figures
    movrant::ui::BoardSetUp boardSetUp;
    std::unique_ptr<XyControl> control;
    long chartPaints = 0;
};

Rig* gRig = nullptr;
std::map<std::string, std::string> gNotes;

void FillRecording(Rig& rig) {
    Figure figure;
    rig.control->SetReadingSource(&figure);
    rig.page.xystart->setValue(1);
    rig.page.xystart->setValue(0);
    // Until the memory is full and the switch has gone down by itself.
    for (; rig.page.xystart->value() == 0; ++figure.step) rig.control->xytimerTimer();
    rig.control->SetReadingSource(nullptr);
    QCoreApplication::processEvents();
}

void BM_XyTickOnSimulation(benchmark::State& state) {
    Rig& rig = *gRig;
    rig.page.xystart->setValue(1);  // cursor and labels only
    movrant::hw::ManualClock clock(0, 250);
    movrant::hw::ScopedClock useClock(clock);
    PaintCounter counter;
    rig.page.xydiagram->installEventFilter(&counter);
    const long paintsBefore = rig.chartPaints;
    for (auto _ : state) {
        rig.control->xytimerTimer();
        QCoreApplication::processEvents();  // the copy of the two markers' areas
    }
    rig.page.xydiagram->removeEventFilter(&counter);
    const double areaPerCopy = counter.paintEvents ? double(counter.area) / double(counter.paintEvents) : 0;
    char note[200];
    std::snprintf(note, sizeof note,
                  "%ld ticks: %ld chart repaints; %ld copies to the screen of %.0f pixels each on average (chart: %d)",
                  long(state.iterations()), rig.chartPaints - paintsBefore, counter.paintEvents, areaPerCopy,
                  rig.page.xydiagram->width() * rig.page.xydiagram->height());
    gNotes["tick"] = note;
}

void BM_XyFullRepaint(benchmark::State& state) {
    Rig& rig = *gRig;
    FillRecording(rig);
    for (auto _ : state) {
        rig.page.xydiagram->Paint();
        benchmark::DoNotOptimize(rig.page.xydiagram->GetCanvas().Image().constBits());
    }
    gNotes["repaint"] = "segments: " + std::to_string(rig.control->Recorder().Count() - 1) + ", chart " +
                        std::to_string(rig.page.xydiagram->width()) + " x " +
                        std::to_string(rig.page.xydiagram->height());
}

void BM_PolylineFloor(benchmark::State& state) {
    Rig& rig = *gRig;
    if (rig.control->Recorder().Count() < rec::kXyCapacity) FillRecording(rig);
    QPolygon polyline;
    for (const rec::XyPoint& p : rig.control->Recorder().Points())
        polyline << QPoint(rig.page.xydiagram->XToPixel(p.RawX / 51.0), rig.page.xydiagram->YToPixel(p.RawY / 51.0));
    // One line, in the first trace colour (yellow), as the X-Y chart draws it.
    movrant::bench::TimePolylineFloor(state, rig.page.xydiagram->size(), {polyline});
}

void BM_XyCopyAsText(benchmark::State& state) {
    Rig& rig = *gRig;
    if (rig.control->Recorder().Count() < rec::kXyCapacity) FillRecording(rig);
    for (auto _ : state) rig.control->KopierenalsText2Click();
    gNotes["export"] = "lines: " + std::to_string(rig.control->Recorder().Count()) +
                       ", bytes: " + std::to_string(rig.control->ExportText().size());
}

BENCHMARK(BM_XyTickOnSimulation)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_XyFullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolylineFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XyCopyAsText)->Unit(benchmark::kMillisecond);

// The parts of the export: the text alone, and the text on the clipboard
// without the hidden memo.
void BM_XyExportTextOnly(benchmark::State& state) {
    Rig& rig = *gRig;
    for (auto _ : state) benchmark::DoNotOptimize(rig.control->ExportText());
}
void BM_XyTextToClipboardOnly(benchmark::State& state) {
    Rig& rig = *gRig;
    for (auto _ : state) QGuiApplication::clipboard()->setText(QString::fromStdString(rig.control->ExportText()));
}
BENCHMARK(BM_XyExportTextOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XyTextToClipboardOnly)->Unit(benchmark::kMillisecond);

class RatioReporter : public movrant::bench::RunTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = OfFunction("BM_PolylineFloor").cpu;
        const double repaint = OfFunction("BM_XyFullRepaint").cpu;
        if (floor > 0)
            std::printf("full repaint %.0f us cpu = %.2f x the drawPolyline floor (%.0f us)\n", repaint,
                        repaint / floor, floor);
        for (const auto& [name, note] : gNotes) std::printf("%s: %s\n", name.c_str(), note.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    movrant::bench::PreferOffscreen();
    QApplication app(argc, argv);
    Rig rig;
    gRig = &rig;
    RatioReporter reporter;
    movrant::bench::RunBenchmarks(argc, argv, reporter);
    return 0;
}
