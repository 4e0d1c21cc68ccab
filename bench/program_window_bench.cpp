// A control program in the main window at full speed ("Turbo", "&Markiert"
// ticked): steps per second, and how soon the window answers a click while
// the program runs. A timed program, not a micro-benchmark: the figures come
// from the window's own event loop with the runner's thread pacing.
//
//   program_window_bench [seconds per phase]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xvfb-run with
// QT_QPA_PLATFORM=xcb puts a real X server in the path).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "hardware/core/hardware_state.h"
#include "support/private_data_folder.h"
#include "ui/app/main_window.h"
#include "ui/program/program_control.h"
#include "ui/program/program_page.h"

namespace {

using movrant::bench::Clock;
using movrant::bench::Ms;

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures Summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

// The ten-statement loop of program_step_bench, so the two rates compare:
// the difference is what the window and the runner's thread cost.
const QStringList kProgram = {
    "PROGRAMM",        " Wiederhole",        " \tZahl + 1",      " \tAusgänge = Zahl",
    " \tAusgang 3 = T", " \tZahl * 3",         " \tAusgänge = XXXXIOIO", " \tZahl - 7",
    " \tAusgang 0 = I", " \tZahl / 2",         " \tSchreibe Zahl",  " \tUhr Start",
    " Bis Zahl = 300",  "ENDE.",
};

// A click as the window system delivers it: queued from another thread,
// handled when the UI thread gets round to it. Returns press-to-handled times.
std::vector<double> ClicksFromOutside(QCheckBox& box, int count, int intervalMs) {
    std::vector<double> samples;
    std::atomic<Clock::rep> sentAt{0};
    const auto connection = QObject::connect(&box, &QCheckBox::clicked, &box, [&] {
        samples.push_back(Ms(Clock::now() - Clock::time_point(Clock::duration(sentAt.load()))));
    });
    const QPointF at = QRectF(box.rect()).center();
    const QPointF global = box.mapToGlobal(at);
    // Fetched here: the first call creates the device, a child of the application.
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
    std::thread user([&] {
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
            sentAt = Clock::now().time_since_epoch().count();
            QCoreApplication::postEvent(&box, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier, mouse));
            QCoreApplication::postEvent(&box, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier, mouse));
        }
    });
    // Enough loop time for every click, then some.
    RunEventLoopFor(count * intervalMs + 500);
    user.join();
    QObject::disconnect(connection);
    return samples;
}

// A timer due at a known moment stands for any event source the loop polls
// (window-system input is one): how late it fires, plus the click's own
// handling, is what a user waits.
std::vector<double> TimedClicks(QCheckBox& box, int count, int intervalMs) {
    std::vector<double> samples;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalMs);
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(intervalMs);
    QEventLoop loop;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        QTest::mouseClick(&box, Qt::LeftButton);
        samples.push_back(Ms(Clock::now() - due));
        due += std::chrono::milliseconds(intervalMs);
        if (static_cast<int>(samples.size()) == count) loop.quit();
    });
    timer.start();
    loop.exec();
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The window reads its first argument as a program file: it gets none.
    int windowArgc = 1;
    const movrant::test::PrivateDataFolder data;
    QApplication app(windowArgc, argv);
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    movrant::hw::ResetHardwareState();

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "Fenster nicht sichtbar\n");
        return 1;
    }
    form.PageControl1->setCurrentIndex(TForm1::kProgramPageIndex);
    movrant::ProgramPage& page = *form.TabSheet6;
    page.listBox1()->clear();
    page.listBox1()->addItems(kProgram);
    page.checkBox2()->setChecked(true);
    page.slider1()->setValue(0);
    const movrant::Runner& runner = form.Program->runner();

    std::printf("Plattform: %s, Phase: %d s\n", qPrintable(QGuiApplication::platformName()), seconds);
    page.buttonRUN()->click();

    // Phase 1: nothing but the run.
    const std::uint64_t before = runner.StepsRun();
    const Clock::time_point start = Clock::now();
    RunEventLoopFor(seconds * 1000);
    const double elapsed = Ms(Clock::now() - start) / 1000.0;
    const double rate = static_cast<double>(runner.StepsRun() - before) / elapsed;
    std::printf("Schritte pro Sekunde (Turbo, Markiert): %.0f  (Ziel >= 20000: %s)\n", rate,
                rate >= 20000 ? "erreicht" : "VERFEHLT");
    std::printf("  Ausgabefenster: %d Zeilen\n", page.memo1()->blockCount());

    // Phase 2: clicks on "&Markiert" meanwhile (an even number, so it stays ticked).
    const int clicks = std::max(2, seconds * 10) & ~1;
    const std::uint64_t before2 = runner.StepsRun();
    const Clock::time_point start2 = Clock::now();
    const Figures outside = Summarise(ClicksFromOutside(*page.checkBox2(), clicks, 100));
    const Figures timed = Summarise(TimedClicks(*page.checkBox2(), clicks, 100));
    const double rate2 = static_cast<double>(runner.StepsRun() - before2) / (Ms(Clock::now() - start2) / 1000.0);
    const double worst = std::max(outside.worst, timed.worst);
    std::printf("Klick-Antwort waehrend des Laufs (%d Klicks je Art):\n", clicks);
    std::printf("  von aussen eingereiht: Median %.2f ms, schlechteste %.2f ms\n", outside.median, outside.worst);
    std::printf("  Zeitgeber-faellig:     Median %.2f ms, schlechteste %.2f ms\n", timed.median, timed.worst);
    std::printf("  (Ziel < 50 ms: %s)\n", worst < 50 ? "erreicht" : "VERFEHLT");
    std::printf("  Schritte pro Sekunde dabei: %.0f\n", rate2);
    std::printf("  Lauf noch aktiv: %s\n", runner.Suspended() ? "nein" : "ja");

    page.buttonRUN()->click();  // "&Stop"
    return 0;
}
