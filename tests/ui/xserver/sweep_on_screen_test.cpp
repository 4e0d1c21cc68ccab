// A running sweep on a real X server: every segment a tick draws reaches the
// screen whole, so the screen shows what a repaint would draw. Offscreen
// there is no screen to lose a part of a segment on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "hardware/core/clock.h"
#include "support/main_window_fixture.h"
#include "ui/app/main_window.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/chart_status_line.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"
#include "ui/xserver/screen_grab.h"
#include "../../recorders/recorder_fakes.h"

namespace {

namespace hw = movrant::hw;
using movrant::test::Differences;
using movrant::test::PixelDifference;
using movrant::test::ScreenOf;

class SweepOnScreen : public movrant::test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
};

TEST_F(SweepOnScreen, TheScreenShowsEveryRisingTraceWholeAsARepaintDrawsIt) {
    // The simulated inputs 100 s after the counter's start: four traces well
    // apart, none crossing another within the sweep, all rising, some by a
    // single pixel from one tick to the next.
    hw::ManualClock clock(100000);
    hw::ScopedClock guard(clock);
    YtPage& page = *form->TabSheet3;
    TDefDiagram* chart = page.YTDiagram;
    form->PageControl1->setCurrentIndex(2);
    page.Timeyt->setCurrentIndex(0);     // "   1 Sekunde"
    page.ytchannel->setCurrentIndex(6);  // "ABCD-Eingang"
    QTest::qWait(100);

    page.ytstart->setValue(0);
    form->yttimer->stop();  // the ticks come by hand, each followed by the paint cycles between real ticks
    const auto interval = static_cast<std::uint32_t>(form->Yt->Recorder().Params().intervalMs);
    QImage beforeLastTick;
    int ticks = 0;
    while (page.ytstart->value() == 0 && ticks < 200) {
        beforeLastTick = chart->GetCanvas().Image().copy();
        clock.Advance(interval);
        form->Yt->TimerTick();
        form->yttimer->stop();
        ++ticks;
        QTest::qWait(static_cast<int>(interval));
    }
    ASSERT_EQ(page.ytstart->value(), 1) << "the sweep did not end";
    ASSERT_EQ(form->Yt->Recorder().Count(), 50u);
    const QImage swept = chart->GetCanvas().Image().copy();
    QTest::qWait(100);
    const QImage screen = ScreenOf(chart);
    ASSERT_EQ(screen.size(), swept.size());

    chart->Paint();
    const QImage repainted = chart->GetCanvas().Image().copy();
    // The last tick's segments are on the screen but not in the kept record,
    // so a repaint leaves them out: those pixels are compared with the sweep's
    // own picture, all others with the repaint.
    const PixelDifference offRepaint = Differences(screen, repainted, beforeLastTick, swept);
    EXPECT_EQ(offRepaint.count, 0) << "pixels the screen shows otherwise than a repaint: " << offRepaint.firstFew;
    const PixelDifference offSweep = Differences(screen, swept, screen, screen);
    EXPECT_EQ(offSweep.count, 0) << "pixels the screen shows otherwise than the sweep drew: " << offSweep.firstFew;
}

// A pen that climbs slowly while it moves right: X on input A by 10 counts,
// Y on input B by 1 count a reading, so each piece of the trace is long and
// rises by about a pixel; its middle lies well away from the cursor, whose
// own area on the screen would cover a shorter piece.
std::int32_t ClimbingPen(int tick, int input) { return input == 1 ? 20 + 10 * tick : 40 + tick; }

TEST_F(SweepOnScreen, TheXyTraceReachesTheScreenWholeAsTheChartHoldsIt) {
    XyPage& page = *form->TabSheet4;
    TDefDiagram* chart = page.xydiagram;
    movrant::rec::test::ScriptedSource pen;
    pen.analog = ClimbingPen;
    form->xytimer->stop();
    form->Xy->SetReadingSource(&pen);
    form->PageControl1->setCurrentIndex(3);
    page.ComboBoxXYX->setCurrentIndex(0);  // A
    page.ComboBoxXYY->setCurrentIndex(1);  // B
    QTest::qWait(100);
    page.xystart->setValue(movrant::rec::SwitchValue(movrant::rec::StartSwitch::kRun));
    for (int i = 0; i < 20; ++i) {
        form->Xy->xytimerTimer();
        pen.NextTick();
        QTest::qWait(10);
    }
    ASSERT_EQ(form->Xy->Recorder().Count(), 20);
    QTest::qWait(100);
    const QImage screen = ScreenOf(chart);
    // The cursor is drawn in exclusive-or and goes with the next repaint, so
    // the chart's own picture is the measure here.
    const QImage held = chart->GetCanvas().Image().copy();
    // The memory's status line is a label of its own over the chart's top
    // margin: its pixels are no part of the trace.
    QImage everywhere(screen.size(), QImage::Format_RGB32);
    everywhere.fill(Qt::black);
    QImage outsideTheLabel = everywhere;
    const auto* label = chart->findChild<movrant::ui::ChartStatusLine*>();
    ASSERT_NE(label, nullptr);
    {
        QPainter painter(&outsideTheLabel);
        painter.fillRect(label->geometry(), Qt::white);
    }
    const PixelDifference difference = Differences(screen, held, everywhere, outsideTheLabel);
    EXPECT_EQ(difference.count, 0) << "pixels the screen shows otherwise than the chart holds: "
                                   << difference.firstFew;
    form->Xy->SetReadingSource(nullptr);
}

}  // namespace
