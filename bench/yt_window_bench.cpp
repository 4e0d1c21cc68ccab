// The Y-t recorder in the real window at 20 ms ticks with "ABCD-Eingang", one
// sweep. Prints the records kept of the ideal 1000, the gaps between kept
// records (median, 99th percentile, widest), and the process's CPU time over
// the sweep as a share of one core. A timed program, not a micro-benchmark;
// run it under xvfb-run with QT_QPA_PLATFORM=xcb to have a real X server in
// the path.
//   yt_window_bench [time-base row, default 4] [board] [live]
// "board": an emulated CompuLAB on a pseudo-terminal at its line speed
// instead of the simulation. "live": the class live view switched on, so the
// I/O readings are polled for it beside the recording.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_ports.h"
#include "bench_support.h"
#include "boardsim/pty_board.h"
#include "hardware/core/hardware_state.h"
#include "hardware/serial/qt_serial_port.h"
#include "recorders/time_base_table.h"
#include "support/private_data_folder.h"
#include "ui/app/application_setup.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/liveview/live_view_switch.h"
#include "ui/liveview/window_live_view.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

using movrant::bench::CpuSeconds;

namespace {

bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int row = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 4;
    const bool onBoard = HasArgument(argc, argv, "board");
    const bool live = HasArgument(argc, argv, "live");
    std::unique_ptr<movrant::boardsim::PtyBoard> board;
    if (onBoard) {
        board = std::make_unique<movrant::boardsim::PtyBoard>(movrant::boardsim::Board::CompuLab);
        movrant::bench::MapComPortsOnly({board->DevicePath()});
    }
    int windowArgc = 1;
    const movrant::test::PrivateDataFolder data;
    QApplication app(windowArgc, argv);
    movrant::ui::SetUpApplication(app);
    const movrant::hw::ScopedQtSerialBackend serialPorts;
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    if (onBoard) {
        form.TabSheet2->HardFind->click();
        if (movrant::hw::CurrentDeviceKind() != movrant::hw::kCompuLab) {
            std::fprintf(stderr, "the emulated board was not found: %s\n", form.StatusText().toLocal8Bit().constData());
            return 1;
        }
    }
    if (live && !form.LiveView->Switch().TurnOn(0)) {
        std::fprintf(stderr, "no live view: %s\n", form.LiveView->Switch().ErrorText().toLocal8Bit().constData());
        return 1;
    }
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

    const auto& kept = form.Yt->Recorder().Kept();
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < kept.size(); ++i) gaps.push_back(static_cast<long long>(kept[i].TimeMs) - kept[i - 1].TimeMs);
    std::sort(gaps.begin(), gaps.end());
    // The gap below which `percent` of all gaps lie.
    const auto gapAt = [&gaps](std::size_t percent) { return gaps.empty() ? 0 : gaps[percent * (gaps.size() - 1) / 100]; };
    const movrant::rec::TimeBase& base = movrant::rec::TimeBaseAt(row);
    std::printf("%s%s, time base \"%s\": %zu records kept of the ideal %d; last record at %d ms\n",
                onBoard ? "emulated CompuLAB" : "simulation", live ? " with the live view on" : "",
                std::string(base.text).c_str(), form.Yt->Recorder().Count(), base.samples, kept.back().TimeMs);
    std::printf("gaps between kept records: median %lld ms, 99th percentile %lld ms, widest %lld ms\n", gapAt(50),
                gapAt(99), gapAt(100));
    std::printf("sweep took %.2f s wall, %.2f s CPU = %.1f %% of one core\n", seconds, cpu, 100.0 * cpu / seconds);
    return 0;
}
