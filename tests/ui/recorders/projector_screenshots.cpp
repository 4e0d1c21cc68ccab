// Pictures of the three recorder pages in the main window at its designed
// size, at 1920 x 1080 and at 1024 x 768, each during a recording on the
// simulated board (progress, values, points left); and each page alone after
// the board was lost mid-recording ("Simulation ab hier"):
//   QT_QPA_PLATFORM=offscreen projector_screenshots [output folder]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSlider>
#include <QTabWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <functional>

#include "../../recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "support/save_screenshot.h"
#include "ui/app/application_setup.h"
#include "ui/app/main_window.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

using namespace movrant;

// Keeps the event loop running for `ms` of wall-clock time, handing each processEvents call at
// most 20 ms, so the window's own timers fire and the pages repaint between them; main uses it to
// let a recording run for 2 s before the picture is taken.
void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Gives one sine per input, shifted by the input number so that the traces differ, and keeps the
// readings within 28..228; for example tick 0 on input 1 gives 128 + 100·sin(1), about 212.
std::int32_t Wave(int tick, int input) {
    return static_cast<std::int32_t>(std::lround(128 + 100 * std::sin(0.05 * tick + input)));
}

// The pages alone on a scripted board that stops answering at tick 120.
void LostBoard(const QString& folder, QSize size, const QString& suffix) {
    // Stacks the three pages in one window of the main window's page size, and shows them one at a
    // time below.
    QWidget window;
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* yt = new YtPage(&window);
    auto* xy = new XyPage(&window);
    auto* bit = new BitPage(&window);
    for (QWidget* p : {static_cast<QWidget*>(yt), static_cast<QWidget*>(xy), static_cast<QWidget*>(bit)})
        layout->addWidget(p);
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    bool lost = false;
    // Answers -1 on tick 120 until the environment's callback sets `lost`, after which every tick
    // reads the wave again.
    board.analog = [&lost](int tick, int input) { return !lost && tick == 120 ? -1 : Wave(tick, input); };
    // The digital inputs change every 15 ticks.
    board.inputs = [](int tick) { return (tick / 15) & 0x5B; };
    ui::BoardSetUp setUp;
    ui::RecorderEnvironment env{&board, &clock, &setUp, [] { return rec::ShownDefinitions{}; },
                                [&lost] { lost = true; }, &window};
    auto* ytControl = new ui::YtControl(*yt, env, &window);
    auto* bitControl = new ui::BitControl(*bit, env, &window);
    auto* xyControl = new ui::XyControl(*xy, env, &window);
    // Stops the X-Y timer, so X-Y advances only on the hand-driven ticks in the loop below, as the
    // other two pages do.
    xyControl->xytimer->stop();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return;
    yt->ytchannel->setCurrentIndex(2);  // A and B
    yt->Timeyt->setCurrentIndex(3);     // 10 s
    bit->timedd->setCurrentIndex(3);
    const struct {
        const char* name;
        QWidget* page;
        QSlider* start;
        std::function<void()> tick;
    } pages[] = {{"yt", yt, yt->ytstart, [&] { ytControl->TimerTick(); }},
                 {"xy", xy, xy->xystart, [&] { xyControl->xytimerTimer(); }},
                 {"bit", bit, bit->ddstart, [&] {
                      // The bit recorder reads the digital inputs: lose the board there too.
                      if (!lost && board.tick == 120) {
                          // The inputs answer -1 for this one tick only and then get their pattern
                          // back; the `!lost` check keeps this to the first time the tick is
                          // reached after each reset.
                          board.inputs = [](int) { return -1; };
                          bitControl->TimerTick();
                          board.inputs = [](int tick) { return (tick / 15) & 0x5B; };
                          return;
                      }
                      bitControl->TimerTick();
                  }}};
    for (const auto& p : pages) {
        for (QWidget* other : {static_cast<QWidget*>(yt), static_cast<QWidget*>(xy), static_cast<QWidget*>(bit)})
            other->setVisible(other == p.page);
        QCoreApplication::processEvents();
        // Clears the loss and rewinds the board before each page; the start slider is set to 1 and
        // then 0, so that every page begins a new recording.
        lost = false;
        board.tick = 0;
        p.start->setValue(1);
        p.start->setValue(0);
        // 300 ticks of 20 ms move the hand clock 6 s, and the board goes at tick 120, well inside
        // the recording.
        for (int i = 0; i < 300; ++i) {
            clock.Advance(20);
            board.NextTick();
            p.tick();
        }
        test::SaveScreenshot(window, folder + "/lost_" + p.name + "_" + suffix + ".png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    int windowArgc = 1;
    QApplication app(windowArgc, argv);
    ui::SetUpApplication(app);
    QDir().mkpath(folder);

    // An invalid QSize leaves the window at its designed size, because the resize below is skipped
    // for it.
    const struct {
        QSize size;
        const char* name;
    } sizes[] = {{QSize(), "designed"}, {QSize(1920, 1080), "1920x1080"}, {QSize(1024, 768), "1024x768"}};
    for (const auto& s : sizes) {
        // A folder for each window: the unnamed experiment one window leaves
        // would otherwise be offered back by the next, and wait for an answer.
        const test::PrivateDataFolder data;
        TForm1 form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 1;
        if (s.size.isValid()) form.resize(s.size);
        form.PageControl1->setCurrentWidget(form.TabSheet3);
        QCoreApplication::processEvents();
        // Takes the page's size after the resize, so LostBoard's window matches the page area of
        // this window size.
        const QSize lostSize = form.TabSheet3->size();
        form.TabSheet3->Timeyt->setCurrentIndex(2);  // 5 s
        // Index 6 records all four inputs, so every pen shows in the picture.
        form.TabSheet3->ytchannel->setCurrentIndex(6);
        form.TabSheet5->timedd->setCurrentIndex(2);
        const struct {
            const char* name;
            QWidget* page;
            QSlider* start;
            QWidget* focus;  // framed in the extra picture with the focus
        } pages[] = {{"yt", form.TabSheet3, form.TabSheet3->ytstart, form.TabSheet3->ytcolorsel},
                     {"xy", form.TabSheet4, form.TabSheet4->xystart, form.TabSheet4->ComboBoxXYY},
                     {"bit", form.TabSheet5, form.TabSheet5->ddstart, form.TabSheet5->bitdauer}};
        // The window is activated so that the Tab focus given below draws its frame in the focus
        // picture.
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) return 1;
        for (const auto& p : pages) {
            form.PageControl1->setCurrentWidget(p.page);
            QCoreApplication::processEvents();
            // Starts the recording, lets it run on real timers, takes the picture, then stops it
            // before the focus picture.
            p.start->setValue(0);
            RunFor(2000);
            test::SaveScreenshot(form, folder + "/" + p.name + "_" + s.name + ".png");
            p.start->setValue(1);
            // TabFocusReason is used because a focus given by a click would show no frame.
            p.focus->setFocus(Qt::TabFocusReason);
            test::SaveScreenshot(form, folder + "/" + p.name + "_" + s.name + "_focus.png");
            p.focus->clearFocus();
        }
        // Runs after each size with that size's page area, writing the lost-board pictures under
        // the same size name.
        LostBoard(folder, lostSize, QString::fromLatin1(s.name));
    }
    return 0;
}
