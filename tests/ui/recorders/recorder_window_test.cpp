// The recorders inside the whole window: the definition commands' hook, the
// picture of the whole client area, and a board lost in mid-sweep.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "boardsim/pty_board.h"
#include "hardware/boards/board_test_support.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "support/main_window_fixture.h"
#include "ui/app/hardware_selection.h"
#include "ui/app/io_page.h"
#include "ui/app/main_window.h"
#include "ui/chart/def_diagram.h"
#include "ui/definitions/definition_commands.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Board;
using movrant::boardsim::Fault;
using movrant::boardsim::PtyBoard;

// Fixture that shows the whole main window with German as the default locale, so exported numbers
// use a decimal comma, as in "0,00\t4,98". The window must be exposed before any test in this
// suite runs.
class RecorderWindow : public movrant::test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ShowWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        // The window is destroyed while the German locale is still the default. The base class's
        // tear-down runs only after that.
        form.reset();
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }

    // The Y-t recorder page. Both RunYtSweep and the tests below use it.
    YtPage& yt() { return *form->TabSheet3; }

    // Ticks by hand on `clock` until the sweep ends.
    void RunYtSweep(hw::ManualClock& clock) {
        // Position 0 of the start switch starts a sweep. The loop below runs until the recorder
        // moves the switch off 0 again.
        yt().ytstart->setValue(0);
        // Stopping the real timer means only the hand-driven ticks below record anything.
        form->yttimer->stop();
        while (yt().ytstart->value() == 0) {
            // Each tick is stamped one recorder interval later than the previous one, so the
            // manual clock walks through the sweep exactly as a real timer would.
            clock.Advance(static_cast<std::uint32_t>(form->Yt->Recorder().Params().intervalMs));
            form->Yt->TimerTick();
            // The timer is stopped again after every tick, so no real-timer tick slips in between
            // the hand-driven ones.
            form->yttimer->stop();
        }
    }
};

TEST_F(RecorderWindow, LoadingADefinitionTurnsTheChartToItsScaleAndExportsItsValues) {
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    form->PageControl1->setCurrentIndex(2);
    // The first entry of the interval list is selected. At that setting one sweep keeps exactly 50
    // readings.
    yt().Timeyt->setCurrentIndex(0);
    RunYtSweep(clock);
    ASSERT_EQ(form->Yt->Recorder().Count(), 50u);
    form->Yt->CopyText();
    const QString volts = QGuiApplication::clipboard()->text();
    // Only the first line is checked: time 0,00 and 4,98 V, which is the reading from the
    // simulation with no board attached.
    EXPECT_TRUE(volts.startsWith(QStringLiteral("0,00\t4,98\r\n"))) << volts.left(40).toStdString();

    form->Definitions->SetPathProvider(
        [] { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/Spannungsteiler-10V.def"); });
    // Loading a definition onto input 0 must switch the Y-t chart to a definition axis with a
    // range of 1000. The raw readings that are already kept are then converted through the
    // definition's table.
    ASSERT_TRUE(form->Definitions->LoadDefinition(0));
    EXPECT_EQ(yt().YTDiagram->DiaType(), ltXLINYDEF);
    EXPECT_EQ(yt().YTDiagram->Ymax(), 1000.0);
    form->Yt->CopyText();
    // The divider's table doubles the volts: 254 counts read 9.96 V.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("0,00\t9,96\r\n")))
        << QGuiApplication::clipboard()->text().left(40).toStdString();

    form->Definitions->RemoveDefinition(0);
    EXPECT_EQ(yt().YTDiagram->DiaType(), ltXLINYLIN);
    EXPECT_EQ(yt().YTDiagram->Ymax(), 5.0);
    form->Yt->CopyText();
    // Removing the definition restores the volt axis. Because the raw readings were kept, the
    // export is identical to the text that was copied before loading.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), volts);
}

TEST_F(RecorderWindow, ThePictureIsTheWholeClientAreaFromEveryRecorder) {
    // This is the page at index 4, the bit recorder. The first action in its menu is the one that
    // copies a picture.
    form->PageControl1->setCurrentIndex(4);
    form->TabSheet5->ddmenu->actions().at(0)->trigger();
    const QImage picture = QGuiApplication::clipboard()->image();
    // Dividing by the device pixel ratio compares the picture in logical pixels, so a high-DPI
    // screen does not change the result.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), form->size());
    // The status bar is in it: its bottom rows are not the chart's navy.
    EXPECT_NE(picture.pixelColor(5, picture.height() - 3), QColor(0, 0, 128));
}

TEST_F(RecorderWindow, CopyingTextWithNothingRecordedSaysSoAndLeavesTheClipboard) {
    // "Kopieren als Text" of the Y-t, X-Y and bit recorders, before any recording.
    for (const char* item : {"KopierenalsText1", "KopierenalsText2", "MenuItem1"}) {
        auto* copyText = form->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(copyText) << item;
        ASSERT_EQ(copyText->text(), QStringLiteral("Kopieren als Text")) << item;
        // The message is cleared first, so the check below sees only the message from this item.
        form->statusBar()->clearMessage();
        // The clipboard holds a known text, so the test can prove that triggering the item left it
        // untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("Messwerte von gestern"));
        copyText->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Messwerte von gestern") << item;
        EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "Keine Messwerte zum Kopieren.") << item;
    }
    // For a few seconds; then the board's status line is back.
    QTest::qWait(2000);
    // After 2 s the notice is still shown. The next check then waits up to 10 s for the notice to
    // clear and for the board's status label to return.
    EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "Keine Messwerte zum Kopieren.");
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->statusBar()->currentMessage().isEmpty(); }, 10000));
    EXPECT_TRUE(form->StatusBar1Text->isVisible());
}

// A search's board row reaches the recorders that show volts: both charts
// get its range, and a search that finds nothing returns them.
TEST_F(RecorderWindow, ASearchGivesTheVoltChartsItsBoardsRange) {
    // The X-Y timer is stopped so that its ticks cannot interfere while the charts' ranges are
    // compared.
    form->xytimer->stop();
    TDefDiagram& ytChart = *form->TabSheet3->YTDiagram;
    TDefDiagram& xyChart = *form->TabSheet4->xydiagram;
    const struct {
        hw::DeviceKind kind;
        double chart;
    } rows[] = {{hw::kDl410, 2.5}, {hw::kMbad210, 10.0}, {hw::kSimulation, 5.0}};
    for (const auto& row : rows) {
        // The lambda captures the loop's current row by reference. It is only called within this
        // iteration, by SearchAndApplyHardware.
        form->Selection->SetSearch([&row] { return row.kind; });
        form->Selection->SearchAndApplyHardware();
        EXPECT_EQ(ytChart.Ymax(), row.chart) << row.kind;
        EXPECT_EQ(xyChart.Xmax(), row.chart) << row.kind;
        EXPECT_EQ(xyChart.Ymax(), row.chart) << row.kind;
        EXPECT_EQ(form->TabSheet5->dddiagram->Ymax(), 8.0) << "the bit chart shows inputs, not volts";
    }
}

TEST_F(RecorderWindow, ABoardLostInMidSweepDropsToTheSimulationAndTheSweepGoesOn) {
    PtyBoard board(Board::CompuLab);
    // Port 1 is mapped to the pseudo-terminal, so pressing "HardFind" finds the emulated CompuLab
    // board.
    MapPorts({{1, board.DevicePath()}});
    form->TabSheet2->HardFind->click();
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kCompuLab);
    // The I/O page's polling is stopped, so only the ticks below talk to the board.
    form->Timer1->stop();
    // Input A is set to 51 counts. At 51 counts per volt that is 1 V.
    board.ChangeIo([](movrant::boardsim::BoardIo& pins) { pins.analog = {51, 102, 0, 0}; });
    // On the real clock: a serial board's byte pauses wait on it. The ticks
    // come by hand, well inside the sweep's ten seconds.
    form->PageControl1->setCurrentIndex(2);
    yt().ytstart->setValue(0);
    form->yttimer->stop();
    // Three hand-driven ticks are made, and the third kept reading must carry the board's 51
    // counts.
    for (int i = 0; i < 3; ++i) form->Yt->TimerTick();
    ASSERT_EQ(form->Yt->Recorder().Count(), 3u);
    EXPECT_EQ(form->Yt->Recorder().Kept()[2].RawA, 51);

    // The board is made to hang up. The very next tick must drop the window to the simulation,
    // keep nothing, and leave the start switch at 0.
    board.SetFault(Fault::HangUp);
    form->Yt->TimerTick();
    EXPECT_EQ(form->StatusText(), "Hardware: Keine, Simulation");
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    EXPECT_EQ(form->Yt->Recorder().Count(), 3u) << "the failed tick keeps nothing";
    EXPECT_EQ(yt().ytstart->value(), 0) << "the sweep goes on";
    form->Yt->TimerTick();
    ASSERT_EQ(form->Yt->Recorder().Count(), 4u);
    // A reading from the simulation follows on from the board's readings. Its time stamp is
    // checked not to go backwards across the switch.
    EXPECT_GE(form->Yt->Recorder().Kept()[3].TimeMs, form->Yt->Recorder().Kept()[2].TimeMs);
}

}  // namespace
