// The Y-t recorder in the real window on the simulation: " 20 Sekunden"
// (20 ms ticks) with "ABCD-Eingang", one sweep. Prints the records kept of
// the ideal 1000 and the process's CPU time over the sweep as a share of one
// core. A timed program, not a micro-benchmark; run it under xvfb-run with
// QT_QPA_PLATFORM=xcb to have a real X server in the path.
//   yt_window_bench [time-base row, default 4]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "recorders/time_base_table.h"
#include "bench_support.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

using movrant::bench::CpuSeconds;

int main(int argc, char** argv) {
    const int row = argc > 1 ? std::atoi(argv[1]) : 4;
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.PageControl1->setCurrentIndex(2);  // "TY-Schreiber"
    YtPage& page = *form.TabSheet3;
    page.Timeyt->setCurrentIndex(row);
    page.ytchannel->setCurrentIndex(6);
    QTest::qWait(200);

    QEventLoop loop;
    QObject::connect(page.ytstart, &QSlider::valueChanged, &loop, [&loop](int v) {
        if (v == 1) loop.quit();
    });
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    page.ytstart->setValue(0);
    loop.exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;

    const movrant::rec::TimeBase& base = movrant::rec::TimeBaseAt(row);
    std::printf("time base \"%s\": %zu records kept of the ideal %d; last record at %d ms\n",
                std::string(base.text).c_str(), form.Yt->Recorder().Count(), base.samples,
                form.Yt->Recorder().Kept().back().TimeMs);
    std::printf("sweep took %.2f s wall, %.2f s CPU = %.1f %% of one core\n", seconds, cpu, 100.0 * cpu / seconds);
    return 0;
}
