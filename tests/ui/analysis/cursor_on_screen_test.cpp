// A cursor dragged by a real mouse through the X server over a recorded
// sweep in the main window: the screen shows it where it was let go and
// nothing where it was on the way, the traces below it whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "hardware/core/clock.h"
#include "support/main_window_fixture.h"
#include "ui/analysis/chart_analysis.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/app/main_window.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"
#include "ui/xserver/screen_grab.h"
#include "ui/xserver/xdotool.h"

namespace {

namespace hw = movrant::hw;
using movrant::test::Differences;
using movrant::test::ScreenOf;
using movrant::test::Xdotool;

class CursorOnScreen : public movrant::test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    bool MouseTo(TDefDiagram* chart, double seconds) {
        const QPoint at = chart->mapToGlobal(QPoint(chart->XToPixel(seconds), chart->height() / 2));
        return Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
};

TEST_F(CursorOnScreen, ADraggedCursorLeavesNoTrail) {
    hw::ManualClock clock(100000);
    hw::ScopedClock guard(clock);
    YtPage& page = *form->TabSheet3;
    TDefDiagram* chart = page.YTDiagram;
    form->PageControl1->setCurrentIndex(2);
    page.Timeyt->setCurrentIndex(0);     // "   1 Sekunde"
    page.ytchannel->setCurrentIndex(6);  // "ABCD-Eingang"
    page.ytstart->setValue(0);
    form->yttimer->stop();
    const auto interval = static_cast<std::uint32_t>(form->Yt->Recorder().Params().intervalMs);
    for (int ticks = 0; page.ytstart->value() == 0 && ticks < 200; ++ticks) {
        clock.Advance(interval);
        form->Yt->TimerTick();
        form->yttimer->stop();
    }
    ASSERT_EQ(form->Yt->Recorder().Count(), 50u);
    auto* analysis = chart->findChild<movrant::ui::ChartAnalysis*>();
    ASSERT_NE(analysis, nullptr);

    ASSERT_TRUE(MouseTo(chart, 0.2));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    for (const double t : {0.3, 0.4, 0.5, 0.6, 0.7}) ASSERT_TRUE(MouseTo(chart, t));
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    QTest::qWait(200);
    ASSERT_TRUE(analysis->Layer().Cursor(0));
    EXPECT_DOUBLE_EQ(analysis->Layer().Cursor(0)->x(), 0.7);
    EXPECT_TRUE(analysis->Readout().text().startsWith(QStringLiteral("Cursor 1:   t = 0,700 s")))
        << analysis->Readout().text().toStdString();

    const QImage screen = ScreenOf(chart);
    const QImage canvas = chart->GetCanvas().Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), canvas.size());
    // The cursor's line over the whole plot.
    const int column = analysis->Layer().CursorPixel(0).x();
    const QColor cyan(0, 255, 255);
    int onLine = 0;
    const int top = chart->Mapping().PlotTop, bottom = chart->Mapping().Bottom();
    for (int y = top + 1; y < bottom; ++y) onLine += screen.pixelColor(column, y) == cyan;
    EXPECT_GE(onLine, (bottom - top - 1) * 9 / 10);
    // Everywhere else the screen shows the chart as it holds it: no line
    // left behind at 0,2 s to 0,6 s.
    QImage mask = screen.copy();  // the cursor's strip and its number left out
    for (int y = 0; y < mask.height(); ++y)
        for (int x = column - 2; x <= column + 14 && x < mask.width(); ++x) mask.setPixel(x, y, ~mask.pixel(x, y));
    const auto off = Differences(screen, canvas, screen, mask);
    EXPECT_EQ(off.count, 0) << "pixels off the chart's picture: " << off.firstFew;
}

}  // namespace
