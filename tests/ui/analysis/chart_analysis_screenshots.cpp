// Pictures of the three recorder pages at the window's designed size with
// two cursors placed, a fitted curve with its label and the read-out, from
// recordings made through the scripted board:
//   QT_QPA_PLATFORM=offscreen chart_analysis_screenshots [output folder]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "../../recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "support/save_screenshot.h"
#include "ui/analysis/chart_analysis.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/analysis/recorder_analysis.h"
#include "ui/app/application_setup.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

using namespace movrant;
using namespace movrant::ui;

// Converts a point in chart units to widget pixels through the chart's own mapping before
// clicking, so each cursor lands at the same time and value whatever size the chart has.
void Click(TDefDiagram& chart, double x, double y) {
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(chart.XToPixel(x), chart.YToPixel(y)));
}

// Each picture gets its own bench, so recordings, cursors and widgets never carry over from one
// page to the next.
struct Bench {
    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    QVBoxLayout* layout = nullptr;

    Bench() {
        window.resize(438, 463);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The shown definitions are always empty here, and the other callback does nothing.
    RecorderEnvironment Environment() {
        return {&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; }, [] {}, &window};
    }
    // Sets the start slider to 0, then for each step advances the clock 20 ms, moves the board to
    // its next tick and calls `tick`, until the slider leaves 0; the 5000-step cap ends the loop
    // if a sweep never stops.
    template <typename Tick>
    void Sweep(QSlider* start, Tick tick) {
        start->setValue(0);
        for (int i = 0; start->value() == 0 && i < 5000; ++i) {
            clock.Advance(20);
            board.NextTick();
            tick();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const test::PrivateDataFolder data;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    // QApplication keeps a reference to its argc, so it gets a variable that lives through main; a
    // count of 1 keeps the folder argument away from Qt's own option parsing.
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    SetUpApplication(app);
    QDir().mkpath(folder);

    {  // Y-t: a capacitor discharging on A while B holds, an exponential fit on A.
        Bench bench;
        auto* page = new YtPage(&bench.window);
        bench.layout->addWidget(page);
        auto* control = new YtControl(*page, bench.Environment(), &bench.window);
        ChartAnalysis* analysis = AttachYtAnalysis(*page, *control, bench.Environment());
        // Switching to index 3 first makes the switch to 0 a real change, so the page reacts even
        // when 0 was already current.
        page->Timeyt->setCurrentIndex(3);
        page->Timeyt->setCurrentIndex(0);
        page->ytchannel->setCurrentIndex(2);
        // Tick 1 gives t = 0; input 1 reads 220 counts there and lround(20 + 200·e^(−1)) = 94 at
        // tick 21 (t = 0,4 s); every other input holds 102.
        bench.board.analog = [](int tick, int input) {
            const double t = 0.02 * (tick - 1);
            return input == 1 ? static_cast<std::int32_t>(std::lround(20 + 200 * std::exp(-2.5 * t))) : 102;
        };
        bench.window.show();
        if (!QTest::qWaitForWindowExposed(&bench.window)) return 1;
        bench.Sweep(page->ytstart, [&] { control->TimerTick(); });
        Click(*page->YTDiagram, 0.1, 2);
        Click(*page->YTDiagram, 0.8, 2);
        // Fits input 0 over the records between the two cursors placed above.
        analysis->Fit(0, analysis::FitModel::kExponential);
        // Updates the read-out so the picture shows its current text.
        analysis->Refresh();
        test::SaveScreenshot(bench.window, folder + "/yt_page_cursors_fit.png");
    }
    {  // Bit: a counter on the inputs, two cursors.
        Bench bench;
        auto* page = new BitPage(&bench.window);
        bench.layout->addWidget(page);
        auto* control = new BitControl(*page, bench.Environment(), &bench.window);
        ChartAnalysis* analysis = AttachBitAnalysis(*page, *control);
        page->timedd->setCurrentIndex(3);
        page->timedd->setCurrentIndex(0);
        // The input pattern steps once every three ticks: ticks 0–2 give 0, ticks 3–5 give 1.
        bench.board.inputs = [](int tick) { return tick / 3; };
        bench.window.show();
        if (!QTest::qWaitForWindowExposed(&bench.window)) return 1;
        bench.Sweep(page->ddstart, [&] { control->TimerTick(); });
        Click(*page->dddiagram, 0.24, 4);
        Click(*page->dddiagram, 0.6, 4);
        analysis->Refresh();
        test::SaveScreenshot(bench.window, folder + "/bit_page_cursors.png");
    }
    {  // X-Y: a resistor's current against voltage, a line fitted between cross-hairs.
        Bench bench;
        auto* page = new XyPage(&bench.window);
        bench.layout->addWidget(page);
        auto* control = new XyControl(*page, bench.Environment(), &bench.window);
        // Stopping the page's timer leaves the hand calls below as the only readings.
        control->xytimer->stop();
        ChartAnalysis* analysis = AttachXyAnalysis(*page, *control, bench.Environment());
        bench.window.show();
        if (!QTest::qWaitForWindowExposed(&bench.window)) return 1;
        page->xystart->setValue(0);
        for (int i = 0; i < 120; ++i) {
            // Each reading installs a new function capturing i: input 1 reads x = 10 + 2·i counts
            // (10 to 248), the other 0,8·x + 12 plus a sine wobble of at most 3 counts.
            bench.board.analog = [i](int, int input) {
                const int x = 10 + 2 * i;
                return input == 1 ? x : static_cast<std::int32_t>(std::lround(0.8 * x + 12 + 3 * std::sin(i)));
            };
            control->xytimerTimer();
        }
        // Dividing by 51 turns counts into the chart's volts; both cross-hairs sit on the
        // noise-free line, e.g. at x = 40: y = 44/51 ≈ 0,863 V.
        Click(*page->xydiagram, 40 / 51.0, (0.8 * 40 + 12) / 51.0);
        Click(*page->xydiagram, 200 / 51.0, (0.8 * 200 + 12) / 51.0);
        analysis->Fit(0, analysis::FitModel::kLinear);
        analysis->Refresh();
        test::SaveScreenshot(bench.window, folder + "/xy_page_crosshairs_fit.png");
    }
    return 0;
}
