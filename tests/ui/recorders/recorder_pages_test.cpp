// The Y-t and bit pages with their controllers, on a scripted board and a
// hand-set clock: ticks are driven by hand, the timers only have to be in
// the right state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

#include "../../recorders/recorder_fakes.h"
#include "../../recorders/test_definition.h"
#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

// Counts the pixels whose RGB equals the given colour, ignoring alpha through the 0xFFFFFF mask.
// Each scanline is read as 32-bit QRgb values.
int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

class RecorderPage : public ::testing::Test {
protected:
    void SetUp() override {
        // A German locale makes exported numbers use decimal commas as the expected strings do.
        // TearDown restores the C locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        window.resize(438, 463);
        auto* layout = new QVBoxLayout(&window);
        ytPage = new YtPage(&window);
        bitPage = new BitPage(&window);
        layout->addWidget(ytPage);
        layout->addWidget(bitPage);
        // Both controllers share one environment: the scripted board, the manual clock, the board
        // set-up, a callback returning the shown definitions (tests fill shown[0]) and a callback
        // counting no-hardware calls.
        RecorderEnvironment env{&board, &clock, &boardSetUp, [this] { return shown; }, [this] { ++noHardCalls; },
                                &window};
        yt = new YtControl(*ytPage, env, &window);
        bit = new BitControl(*bitPage, env, &window);
        // Both pages start on time choice 3, and tests needing the 1 s sweep switch to index 0.
        ytPage->Timeyt->setCurrentIndex(3);
        bitPage->timedd->setCurrentIndex(3);
        window.show();
        // Waiting for exposure gives repaints and window grabs a real surface to work on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Ticks every 20 ms until the sweep ends (the switch back at 1).
    template <typename Control, typename TickFn>
    int TickUntilStopped(QSlider* startSwitch, TickFn tick) {
        int ticks = 0;
        // A switch at 0 means running, and the sweep ends when the control moves it back to 1. The
        // 5000-tick cap keeps a sweep that never stops from hanging the test.
        while (startSwitch->value() == 0 && ticks < 5000) {
            // The clock advances 20 ms and the board script moves to its next tick before the
            // controller reads, so the first record sees tick 1.
            clock.Advance(20);
            board.NextTick();
            tick();
            ++ticks;
        }
        return ticks;
    }

    int RunYtSweep() {
        ytPage->ytstart->setValue(0);
        return TickUntilStopped<YtControl>(ytPage->ytstart, [this] { yt->TimerTick(); });
    }

    QWidget window;
    // The manual clock starts at 1000 and moves only through Advance.
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    rec::ShownDefinitions shown{};
    int noHardCalls = 0;
    YtPage* ytPage = nullptr;
    BitPage* bitPage = nullptr;
    YtControl* yt = nullptr;
    BitControl* bit = nullptr;
};

TEST_F(RecorderPage, YtSweepRunsStopsAndHandsItsRecordsToTheClipboard) {
    // One second at the 20 ms interval gives 50 records.
    ytPage->Timeyt->setCurrentIndex(0);  // 1 s: 50 records
    EXPECT_EQ(ytPage->YTDiagram->Xmax(), 1.0);
    ytPage->ytchannel->setCurrentIndex(6);
    // Input 1 follows the tick count and input n returns 51·n. The export shows input 2 as 2,00,
    // so 51 counts make one volt here: the first record reads 1/51 = 0,02 and the last reads 50/51
    // = 0,98.
    board.analog = [](int tick, int input) { return input == 1 ? tick : 51 * input; };
    ytPage->ytstart->setValue(0);
    EXPECT_TRUE(yt->timer->isActive());
    EXPECT_EQ(yt->timer->interval(), 20);
    // The time and channel choices stay locked while the sweep runs.
    EXPECT_FALSE(ytPage->Timeyt->isEnabled());
    EXPECT_FALSE(ytPage->ytchannel->isEnabled());
    TickUntilStopped<YtControl>(ytPage->ytstart, [this] { yt->TimerTick(); });
    EXPECT_FALSE(yt->timer->isActive());
    EXPECT_TRUE(ytPage->Timeyt->isEnabled());
    EXPECT_TRUE(ytPage->ytchannel->isEnabled());
    ASSERT_EQ(yt->Recorder().Count(), 50u);

    ytPage->PopupMenu2->actions().at(1)->trigger();  // "Kopieren als Text"
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Fifty records each end in CR LF, so splitting leaves an empty 51st entry.
    ASSERT_EQ(lines.size(), 51);  // every line ends with CR LF
    EXPECT_EQ(lines[0], QStringLiteral("0,00\t0,02\t2,00\t3,00\t4,00"));
    EXPECT_EQ(lines[49], QStringLiteral("0,98\t0,98\t2,00\t3,00\t4,00"));
    EXPECT_TRUE(lines[50].isEmpty());

    // Another choice exports the same records with other columns.
    ytPage->ytchannel->setCurrentIndex(1);
    yt->CopyText();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("0,00\t2,00\r\n0,02\t2,00\r\n")));

    ytPage->PopupMenu2->actions().at(0)->trigger();  // "Kopieren als Bild"
    const QImage picture = QGuiApplication::clipboard()->image();
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), window.size());
}

TEST_F(RecorderPage, DauerRestartsAtOnceWithTheRampOnTheOutputs) {
    ytPage->Timeyt->setCurrentIndex(0);
    ytPage->ytchannel->setCurrentIndex(6);
    // YTDauer makes the control start the next sweep as soon as one ends.
    ytPage->YTDauer->setChecked(true);
    ytPage->ytstart->setValue(0);
    // No NextTick is called here, and the ramp on the outputs comes from the controller, not from
    // the board script.
    for (int i = 0; i < 51; ++i) {
        clock.Advance(20);
        yt->TimerTick();
    }
    // The 51st tick ended the first sweep and started the next one.
    EXPECT_EQ(ytPage->ytstart->value(), 0);
    EXPECT_TRUE(yt->timer->isActive());
    // The restart clears the records, so the repaint shows the grid without any trace.
    EXPECT_EQ(yt->Recorder().Count(), 0u);
    QApplication::processEvents();  // the restart's repaint: an empty grid
    EXPECT_EQ(CountPixels(ytPage->YTDiagram->GetCanvas().Image(), qRgb(255, 255, 0)), 0);
    EXPECT_EQ(CountPixels(ytPage->YTDiagram->GetCanvas().Image(), qRgb(0, 255, 0)), 0);
    // Each of the 50 records wrote one output value, rising from 5 to 255.
    ASSERT_EQ(board.outputs.size(), 50u);
    EXPECT_EQ(board.outputs.front(), 5);
    EXPECT_EQ(board.outputs.back(), 255);

    // The choice box is disabled while running, so it is enabled by hand, and the sweep is stopped
    // before choice 5 is picked.
    ytPage->ytchannel->setEnabled(true);  // (disabled while running) a choice without A
    ytPage->ytstart->setValue(1);
    ytPage->ytchannel->setCurrentIndex(5);
    ytPage->ytstart->setValue(0);
    board.outputs.clear();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(20);
        yt->TimerTick();
    }
    // Choice 5 includes no A, so ten ticks write no output at all.
    EXPECT_TRUE(board.outputs.empty());
}

TEST_F(RecorderPage, AFailedReadingDropsTheBoardAndTheSweepGoesOn) {
    ytPage->ytstart->setValue(0);
    // Tick 3 returns -1, which the controller treats as a failed reading.
    board.analog = [](int tick, int) { return tick == 3 ? -1 : 100; };
    for (int i = 0; i < 5; ++i) {
        clock.Advance(20);
        board.NextTick();
        yt->TimerTick();
    }
    // Five ticks give four records: the failed tick records nothing and makes one no-hardware
    // call, yet the timer keeps running.
    EXPECT_EQ(noHardCalls, 1);
    EXPECT_EQ(yt->Recorder().Count(), 4u);
    EXPECT_TRUE(yt->timer->isActive());
}

TEST_F(RecorderPage, ADefinitionTurnsASingleInputChartToItsScale) {
    const SensorDefinition def = rec::test::TenthsDefinition();
    shown[0] = &def;
    ytPage->ytchannel->setCurrentIndex(0);
    // Called directly, as a load would, so the definition in shown[0] takes effect.
    yt->ytchannelChange();  // what a load runs
    EXPECT_EQ(ytPage->YTDiagram->DiaType(), ltXLINYDEF);
    // The definition's scale sets the Y axis to 1000 and carries the sensor name.
    EXPECT_EQ(ytPage->YTDiagram->Ymax(), 1000.0);
    EXPECT_EQ(ytPage->YTDiagram->DefY().SensorName.View(), "Zehntel");
    ytPage->ytchannel->setCurrentIndex(2);
    EXPECT_EQ(ytPage->YTDiagram->DiaType(), ltXLINYLIN);
    // A choice without a definition goes back to a linear 5 V axis.
    EXPECT_EQ(ytPage->YTDiagram->Ymax(), 5.0);

    RunYtSweep();
    ytPage->ytchannel->setCurrentIndex(0);
    yt->CopyText();
    // Raw 10 through the definition: 10 / 10 - 5.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("0,00\t-4,00\r\n")));
}

TEST_F(RecorderPage, APenColourChangedWhileStoppedRepaintsTheWholeRecording) {
    ytPage->ytchannel->setCurrentIndex(0);
    board.analog = [](int tick, int) { return (tick * 5) % 255; };
    RunYtSweep();
    // A repaint first: the ending tick's segment is on the screen, not kept.
    ytPage->YTDiagram->Invalidate();
    QApplication::processEvents();
    // The copy detaches the image from the canvas, which the colour change repaints.
    const QImage before = ytPage->YTDiagram->GetCanvas().Image().copy();
    // The yellow pen is drawn for input A, as the "Stift A" selection below shows.
    EXPECT_GT(CountPixels(before, qRgb(255, 255, 0)), 100);
    ytPage->ytcolorsel->setCurrentIndex(1);  // "Stift A"
    EXPECT_EQ(ytPage->ytcolor->Selected(), QColor(255, 255, 0));
    ytPage->ytcolor->Select(QColor(255, 0, 0));
    QApplication::processEvents();
    const QImage after = ytPage->YTDiagram->GetCanvas().Image();
    EXPECT_EQ(CountPixels(after, qRgb(255, 255, 0)), 0);
    // The red pixel count equals the old yellow count, so the whole kept trace was redrawn and not
    // only new segments.
    EXPECT_EQ(CountPixels(after, qRgb(255, 0, 0)), CountPixels(before, qRgb(255, 255, 0)));
    // The background target shows the chart's colour, and picking sets it.
    ytPage->ytcolorsel->setCurrentIndex(0);
    // With the background target selected, the colour box shows the chart's navy, and Select
    // writes it back to the chart.
    EXPECT_EQ(ytPage->ytcolor->Selected(), QColor(0, 0, 128));
    ytPage->ytcolor->Select(QColor(0, 0, 0));
    EXPECT_EQ(ytPage->YTDiagram->Color(), QColor(0, 0, 0));
}

// A search applies its board's row before anyone repaints: the Y-t chart
// gets the row's range and redraws the kept trace in the new board's volts,
// as its export gives them.
TEST_F(RecorderPage, ABoardSetUpRedrawsTheKeptTraceInItsVolts) {
    ytPage->ytchannel->setCurrentIndex(0);
    // Every input reads 102 counts throughout the sweep.
    board.analog = [](int, int) { return 102; };
    RunYtSweep();
    boardSetUp.Apply(hw::BoardRangeFor(hw::kDl410));  // 102 counts per volt, 2.5 V charts
    EXPECT_EQ(ytPage->YTDiagram->Ymax(), 2.5);
    const QImage image = ytPage->YTDiagram->GetCanvas().Image();
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (qRgb(255, 255, 0) & 0xFFFFFF)) rows.insert(y);
        }
    }
    // With 102 counts per volt, each record is 1 V, so every yellow pixel lies in the single row
    // for 1.0.
    EXPECT_EQ(rows, std::set<int>{ytPage->YTDiagram->YToPixel(1.0)});
    yt->CopyText();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("0,00\t1,00\r\n")));
    // The bit chart's axis shows inputs, not volts: a board leaves it alone.
    EXPECT_EQ(bitPage->dddiagram->Ymax(), 8.0);
}

TEST_F(RecorderPage, BitSweepExportsTimesAndInputBytes) {
    bitPage->timedd->setCurrentIndex(0);
    // The input byte is 4 until tick 10 and 5 from then on.
    board.inputs = [](int tick) { return tick >= 10 ? 5 : 4; };
    bitPage->ddstart->setValue(0);
    EXPECT_FALSE(bitPage->timedd->isEnabled());
    EXPECT_EQ(bit->timer->interval(), 20);
    TickUntilStopped<BitControl>(bitPage->ddstart, [this] { bit->TimerTick(); });
    EXPECT_TRUE(bitPage->timedd->isEnabled());
    ASSERT_EQ(bit->Recorder().Count(), 50u);
    bitPage->ddmenu->actions().at(1)->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[0], QStringLiteral("0,00\t4"));
    // The tenth record is taken at tick 10 (0,18 s), the first to show 5.
    EXPECT_EQ(lines[9], QStringLiteral("0,18\t5"));
    // The stopped chart repaints the step traces in the pen colour.
    bitPage->dddiagram->Invalidate();
    QApplication::processEvents();
    EXPECT_GT(CountPixels(bitPage->dddiagram->GetCanvas().Image(), qRgb(255, 255, 0)), 100);
}

TEST_F(RecorderPage, MovingTheSwitchToItsPositionAgainDoesNothing) {
    ytPage->ytstart->setValue(0);
    clock.Advance(20);
    yt->TimerTick();
    // Notifying the controller again with an unchanged position neither restarts nor clears.
    yt->StartChange();  // notified again with the same position
    EXPECT_EQ(yt->Recorder().Count(), 1u);
    ytPage->ytstart->setValue(1);
    EXPECT_FALSE(yt->timer->isActive());
    EXPECT_EQ(yt->Recorder().Count(), 1u) << "a stop keeps the records";
}

TEST_F(RecorderPage, ControlRowsShowEveryItemWholeAtTheDesignedSize) {
    // Both pages are laid out at their designed size before checking.
    ytPage->resize(434, 425);
    bitPage->resize(434, 425);
    for (QWidget* page : {static_cast<QWidget*>(ytPage), static_cast<QWidget*>(bitPage)}) {
        page->show();
        QApplication::processEvents();
        for (QComboBox* box : page->findChildren<QComboBox*>()) {
            int widest = 0;
            for (int i = 0; i < box->count(); ++i)
                widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
            // Every combo box must be at least 20 pixels wider than its widest item text and must
            // end inside its page.
            EXPECT_GE(box->width(), widest + 20) << box->objectName().toStdString();
            EXPECT_LE(box->geometry().right(), page->width()) << box->objectName().toStdString();
        }
        for (QSlider* slider : page->findChildren<QSlider*>()) {
            // Every slider must be at least 40 pixels high and must show tick marks.
            EXPECT_GE(slider->height(), 40);
            EXPECT_NE(slider->tickPosition(), QSlider::NoTicks);
        }
    }
}

}  // namespace
}  // namespace movrant::ui
