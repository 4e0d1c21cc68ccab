#pragma once
// A recorder page with its controller and its analysis in a window of the
// designed size, on a scripted board and a hand-set clock: sweeps are ticked
// by hand, 20 ms a record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "../../recorders/recorder_fakes.h"
#include "qstring_printing.h"
#include "hardware/core/clock.h"
#include "ui/analysis/chart_analysis.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/analysis/recorder_analysis.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui::test {

class YtAnalysisFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(438, 463);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new YtPage(&window);
        layout->addWidget(page);
        control = new YtControl(*page, Environment(), &window);
        analysis = AttachYtAnalysis(*page, *control, Environment());
        page->Timeyt->setCurrentIndex(3);
        page->Timeyt->setCurrentIndex(0);  // 1 s: 50 records, one every 20 ms
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    RecorderEnvironment Environment() {
        return {&board, &clock, &boardSetUp, [this] { return shown; }, [] {}, &window};
    }

    // Record i is taken at 20·i ms from the readings of tick i + 1.
    void RunSweep() {
        page->ytstart->setValue(0);
        TickWhileRunning(5000);
    }
    void TickWhileRunning(int most) {
        for (int ticks = 0; page->ytstart->value() == 0 && ticks < most; ++ticks) {
            clock.Advance(20);
            board.NextTick();
            control->TimerTick();
        }
    }

    TDefDiagram& Chart() { return *page->YTDiagram; }
    CursorLayer& Layer() { return analysis->Layer(); }
    // Where the record at `seconds` lies on the chart, mid-height.
    QPoint At(double seconds) { return QPoint(Chart().XToPixel(seconds), Chart().YToPixel(2.5)); }
    QStringList ReadoutLines() {
        analysis->Refresh();
        return analysis->Readout().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    rec::ShownDefinitions shown{};  // the definitions the meters show
    YtPage* page = nullptr;
    YtControl* control = nullptr;
    ChartAnalysis* analysis = nullptr;
};

}  // namespace movrant::ui::test
