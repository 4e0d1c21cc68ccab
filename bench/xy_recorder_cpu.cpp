// The whole program with the "XY-Schreiber" page shown at "Sehr Schnell"
// (10 ms) on the simulation, recording, for a while (default 30 s): the CPU
// time of the process per second of wall time, the ticks run and the points
// kept. Run it under xvfb-run for a real X server:
//   xvfb-run -a xy_recorder_cpu [seconds]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "support/private_data_folder.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"

using movrant::bench::CpuSeconds;

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    int windowArgc = 1;
    const movrant::test::PrivateDataFolder data;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.TabSheet4->xytime->setCurrentIndex(0);
    form.TabSheet4->xystart->setValue(0);
    long ticks = 0;
    QObject::connect(form.xytimer, &QTimer::timeout, [&ticks] { ++ticks; });
    QTest::qWait(200);
    ticks = 0;

    const double cpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const double cpu = CpuSeconds() - cpu0;
    const double elapsed = double(wall.elapsed()) / 1000.0;
    std::printf("%.1f s at %d ms: %ld ticks (ideal %.0f), %d points kept, CPU %.2f s = %.2f %% of one core\n", elapsed,
                form.xytimer->interval(), ticks, elapsed * 1000.0 / form.xytimer->interval(),
                form.Xy->Recorder().Count(), cpu, 100.0 * cpu / elapsed);
    return 0;
}
