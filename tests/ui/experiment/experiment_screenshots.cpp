// Pictures of the three recorder pages with their run lists and runs of an
// experiment overlaid, for a look: xy_page_screenshots-like, into the folder
// given (default /tmp).
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>

#include "../../recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "support/save_screenshot.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/chart/def_diagram.h"
#include "ui/experiment/experiment_window.h"
#include "ui/experiment/run_list.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

// Drives the main window through recordings on its Y-t, bit and X-Y pages, using a clock moved by
// hand and a scripted reading source, then saves a picture of each page with its run list and
// overlaid runs into the folder named by the first argument, or /tmp. The page timers are stopped,
// so every tick comes from the loops here, and each tick first moves the clock by the recorder's
// interval. A last picture shows the Y-t page at the window's designed size.
int main(int argc, char** argv) {
    // Only argv[1] is read; any further arguments are ignored.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    const movrant::test::PrivateDataFolder data;
    // QApplication is given a count of one, so it sees only the program name and never the folder
    // argument.
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    movrant::hw::ManualClock clock(0);
    movrant::hw::ScopedClock guard(clock);

    TForm1 form;
    form.resize(640, 600);
    form.show();
    // The program returns 1 if the window is never exposed, because nothing could be captured.
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    // With the page timers stopped, the recordings move only through the TimerTick and
    // xytimerTimer calls below. The timers are stopped again after each start and each tick, so a
    // restarted timer cannot add ticks of its own.
    form.yttimer->stop();
    form.ddtimer->stop();
    form.xytimer->stop();

    // Y-t: three sweeps of the simulation, the second one hidden.
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.TabSheet3->Timeyt->setCurrentIndex(0);
    for (int run = 0; run < 3; ++run) {
        // Run 0 moves the clock by 137, run 1 by 274 and run 2 by 411, so each sweep samples the
        // simulation at a different point.
        clock.Advance(137 * static_cast<std::uint32_t>(run + 1));  // another phase of the simulation
        form.TabSheet3->ytstart->setValue(0);
        form.yttimer->stop();
        // A sweep is over once the start slider leaves 0; until then, each pass is one recorder
        // interval.
        while (form.TabSheet3->ytstart->value() == 0) {
            clock.Advance(static_cast<std::uint32_t>(form.Yt->Recorder().Params().intervalMs));
            form.Yt->TimerTick();
            form.yttimer->stop();
        }
    }
    // Item 1 is the second run; unchecking it hides that run from the chart.
    form.Experiment->List(movrant::exp::RunKind::kYt)->List->item(1)->setCheckState(Qt::Unchecked);
    // The chart is redrawn without the hidden run before the picture is taken.
    form.TabSheet3->YTDiagram->Invalidate();
    movrant::test::SaveScreenshot(form, folder + "/experiment_yt_runs.png");

    // Bit: two sweeps.
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    form.TabSheet5->timedd->setCurrentIndex(0);
    for (int run = 0; run < 2; ++run) {
        form.TabSheet5->ddstart->setValue(0);
        form.ddtimer->stop();
        while (form.TabSheet5->ddstart->value() == 0) {
            clock.Advance(static_cast<std::uint32_t>(form.Bit->Recorder().Params().intervalMs));
            form.Bit->TimerTick();
            form.ddtimer->stop();
        }
    }
    movrant::test::SaveScreenshot(form, folder + "/experiment_bit_runs.png");

    // X-Y: three loops of different size; the last one is the current run.
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    movrant::rec::test::ScriptedSource figure;
    form.Xy->SetReadingSource(&figure);
    for (int run = 0; run < 3; ++run) {
        // Sizes of 40, 75 and 110 give three nested loops.
        const double size = 40 + 35 * run;
        // Input 1 swings by size around 128, and the other input swings by 0.8 × size at twice the
        // rate with a 0.4 shift, which traces a Lissajous loop.
        figure.analog = [size](int tick, int input) {
            const double t = tick * 0.08;
            const double v = input == 1 ? 128 + size * std::sin(t) : 128 + 0.8 * size * std::sin(2 * t + 0.4);
            return static_cast<std::int32_t>(std::lround(v));
        };
        // The tick restarts at 0, so each loop begins at the same phase; 90 ticks at 0.08 reach t
        // = 7.12, a little over one turn of input 1.
        figure.tick = 0;
        form.TabSheet4->xystart->setValue(0);
        for (int i = 0; i < 90; ++i, figure.NextTick()) form.Xy->xytimerTimer();
        if (run < 2) form.TabSheet4->xystart->setValue(1);
    }
    movrant::test::SaveScreenshot(form, folder + "/experiment_xy_runs.png");
    // At the size the window opens with.
    form.resize(TForm1::kDesignedClientSize);
    form.PageControl1->setCurrentWidget(form.TabSheet3);
    movrant::test::SaveScreenshot(form, folder + "/experiment_yt_runs_designed_size.png");
    // The scripted source is detached before `figure` goes away at the end of main.
    form.Xy->SetReadingSource(nullptr);
    return 0;
}
