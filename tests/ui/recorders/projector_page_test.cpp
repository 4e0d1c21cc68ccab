// The recorder pages in front of a class: they grow for a projector and come
// back pixel for pixel, show how far a recording is, mark where the board was
// lost (in the picture, never in the text), and are worked by Tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "../../recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "recorders/xy_recorder.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/chart_status_line.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/recorder_export.h"
#include "ui/recorders/recorder_keyboard.h"
#include "ui/recorders/recorder_page_scale.h"
#include "ui/recorders/simulation_mark_drawing.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

// The charts' text colour, silver: inside the plot only the mark uses it.
constexpr QRgb kMarkColour = qRgb(192, 192, 192);

bool Is(QRgb pixel, QRgb colour) { return (pixel & 0xFFFFFFu) == (colour & 0xFFFFFFu); }

// Pixels of `colour` inside the chart's plot, its edges left out; within
// `columns` of the chart when given.
int PlotPixels(const TDefDiagram& chart, const QImage& image, QRgb colour, QPoint offset = {}, int fromX = -1,
               int toX = -1) {
    const ChartMapping& m = chart.Mapping();
    int n = 0;
    for (int y = m.PlotTop + 1; y < m.Bottom(); ++y)
        for (int x = std::max(m.PlotLeft + 1, fromX); x < (toX < 0 ? m.Right() : std::min(toX, m.Right())); ++x)
            n += Is(image.pixel(x + offset.x(), y + offset.y()), colour);
    return n;
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        window.resize(RecorderPageScale::kDesignedPage);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        ytPage = new YtPage(&window);
        xyPage = new XyPage(&window);
        bitPage = new BitPage(&window);
        for (QWidget* page : AllPages()) layout->addWidget(page);
        RecorderEnvironment env{&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; },
                                [this] { ++noHardCalls; }, &window};
        yt = new YtControl(*ytPage, env, &window);
        bit = new BitControl(*bitPage, env, &window);
        xy = new XyControl(*xyPage, env, &window);
        xy->xytimer->stop();  // ticks by hand
        ytPage->Timeyt->setCurrentIndex(3);
        bitPage->timedd->setCurrentIndex(3);
        Only(ytPage);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QList<QWidget*> AllPages() const { return {ytPage, xyPage, bitPage}; }

    // Shows `page` alone in the window, at the window's size.
    void Only(QWidget* page) {
        for (QWidget* p : AllPages()) p->setVisible(p == page);
        QApplication::processEvents();
    }

    void Tick(const std::function<void()>& tick, int times = 1) {
        for (int i = 0; i < times; ++i) {
            clock.Advance(20);
            board.NextTick();
            tick();
        }
    }
    void YtTicks(int times) { Tick([this] { yt->TimerTick(); }, times); }

    QWidget window;
    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    BoardSetUp boardSetUp;
    int noHardCalls = 0;
    YtPage* ytPage = nullptr;
    XyPage* xyPage = nullptr;
    BitPage* bitPage = nullptr;
    YtControl* yt = nullptr;
    BitControl* bit = nullptr;
    XyControl* xy = nullptr;
};

struct PageParts {
    QWidget* page;
    TDefDiagram* chart;
    QLabel* label;  // a label of the control row
    QSlider* start;
};

// Each page larger by half draws its chart and control row larger, its
// traces with a two-pixel pen; back at the designed size every pixel of the
// chart and every control is as it was.
TEST_F(Pages, GrowByHalfAndComeBackPixelForPixel) {
    board.analog = [](int, int) { return 128; };  // a level trace: its width is its height
    const auto startLabel = [](QWidget* page) {
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("&Start")) return label;
        return static_cast<QLabel*>(nullptr);
    };
    const PageParts parts[] = {
        {ytPage, ytPage->YTDiagram, startLabel(ytPage), ytPage->ytstart},
        {xyPage, xyPage->xydiagram, xyPage->LabelX, xyPage->xystart},
        {bitPage, bitPage->dddiagram, startLabel(bitPage), bitPage->ddstart},
    };
    for (const PageParts& p : parts) {
        SCOPED_TRACE(p.page->objectName().toStdString());
        ASSERT_NE(p.label, nullptr);
        Only(p.page);
        ASSERT_EQ(p.page->size(), RecorderPageScale::kDesignedPage);
        p.chart->Invalidate();
        QApplication::processEvents();
        const QImage designed = p.chart->grab().toImage();
        const QFont labelFont = p.label->font();
        const int rowHeight = p.label->parentWidget()->height();
        const QSize switchSize = p.start->size();
        EXPECT_EQ(p.chart->Scale(), 1.0);
        EXPECT_EQ(p.chart->TracePenWidth(), 1);

        window.resize(RecorderPageScale::kDesignedPage * 3 / 2);
        QApplication::processEvents();
        EXPECT_EQ(p.chart->Scale(), 1.5);
        EXPECT_GE(p.chart->TracePenWidth(), 2);
        EXPECT_GT(p.chart->GetCanvas().Font().pixelSize(), 11 * 5 / 4);
        EXPECT_GT(QFontInfo(p.label->font()).pixelSize(), QFontInfo(labelFont).pixelSize() * 5 / 4);
        EXPECT_GT(p.chart->Mapping().PlotLeft, TDefDiagram::MarginLeft);
        // The switch a student grabs grows in both directions.
        EXPECT_GE(p.start->width(), switchSize.width() * 5 / 4);
        EXPECT_GE(p.start->height(), switchSize.height() * 5 / 4);

        // A level line drawn now covers two rows.
        p.chart->SetColorLine(QColor(255, 0, 255));
        p.chart->DrawLine(1, 2.5, 4, 2.5);
        const QImage& grown = p.chart->GetCanvas().Image();
        const int column = p.chart->XToPixel(2);
        int rows = 0;
        for (int y = 0; y < grown.height(); ++y) rows += Is(grown.pixel(column, y), qRgb(255, 0, 255));
        EXPECT_GE(rows, 2);

        window.resize(RecorderPageScale::kDesignedPage);
        QApplication::processEvents();
        p.chart->Invalidate();
        QApplication::processEvents();
        EXPECT_EQ(p.chart->Scale(), 1.0);
        EXPECT_EQ(p.label->font(), labelFont);
        EXPECT_EQ(p.label->parentWidget()->height(), rowHeight);
        EXPECT_EQ(p.start->size(), switchSize);
        EXPECT_FALSE(p.start->testAttribute(Qt::WA_SetStyle)) << "the desktop's style again";
        const QImage back = p.chart->grab().toImage();
        if (back != designed) {
            designed.save(QStringLiteral("/tmp/projector_%1_designed.png").arg(p.page->objectName()));
            back.save(QStringLiteral("/tmp/projector_%1_back.png").arg(p.page->objectName()));
        }
        EXPECT_EQ(back, designed) << "see /tmp/projector_*_designed.png and _back.png";
    }
}

// A little larger than designed is still the designed page: the steps start
// an eighth above it.
TEST_F(Pages, BelowTheFirstStepNothingGrows) {
    // 434 x 425 by 9/8 is 488.25 x 478.125.
    window.resize(488, 500);
    QApplication::processEvents();
    EXPECT_EQ(ytPage->YTDiagram->Scale(), 1.0);
    window.resize(600, 478);
    QApplication::processEvents();
    EXPECT_EQ(ytPage->YTDiagram->Scale(), 1.0);
    window.resize(489, 479);
    QApplication::processEvents();
    EXPECT_EQ(ytPage->YTDiagram->Scale(), 1.125);
    EXPECT_EQ(ytPage->YTDiagram->TracePenWidth(), 1);
}

TEST_F(Pages, YtShowsProgressAndTheValuesOfTheShownInputs) {
    ytPage->ytchannel->setCurrentIndex(2);  // A and B
    board.analog = [](int, int input) { return input * 51; };
    const ChartStatusLine& status = yt->StatusLine();
    EXPECT_TRUE(status.Shown().isEmpty());
    ytPage->ytstart->setValue(0);
    EXPECT_EQ(status.Shown(), QStringLiteral("0,0 s von 10 s"));
    YtTicks(211);  // the first record at 0 ms, the last at 4200
    EXPECT_EQ(status.Shown(), QStringLiteral("4,2 s von 10 s   A: 1,00 V   B: 2,00 V"));
    EXPECT_TRUE(status.isVisible());
    ytPage->ytstart->setValue(1);
    EXPECT_TRUE(status.Shown().isEmpty()) << "nothing runs";

    ytPage->Timeyt->setCurrentIndex(11);  // 20 minutes
    ytPage->ytstart->setValue(0);
    Tick([this] { yt->TimerTick(); });
    clock.Advance(72000 - 20);
    YtTicks(1);
    EXPECT_TRUE(status.Shown().startsWith(QStringLiteral("1:12 von 20:00 min"))) << status.Shown().toStdString();
}

TEST_F(Pages, BitShowsProgressOnly) {
    Only(bitPage);
    bitPage->ddstart->setValue(0);
    Tick([this] { bit->TimerTick(); }, 51);
    EXPECT_EQ(bit->StatusLine().Shown(), QStringLiteral("1,0 s von 10 s"));
}

TEST_F(Pages, XyCountsThePointsLeftAndSaysWhenTheMemoryIsFull) {
    Only(xyPage);
    board.analog = [](int tick, int input) { return tick * 2 + input; };  // a new point every tick
    const ChartStatusLine& status = xy->StatusLine();
    xyPage->xystart->setValue(0);
    EXPECT_EQ(status.Shown(), QStringLiteral("noch 8.191 Punkte"));
    Tick([this] { xy->xytimerTimer(); }, 286);
    EXPECT_EQ(status.Shown(), QStringLiteral("noch 7.905 Punkte"));
    Tick([this] { xy->xytimerTimer(); }, rec::kXyCapacity - 286);
    EXPECT_EQ(xy->Recorder().Count(), rec::kXyCapacity);
    EXPECT_EQ(status.Shown(), QStringLiteral("Speicher voll: Aufzeichnung angehalten"));
    EXPECT_EQ(xyPage->xystart->value(), 1);
    Tick([this] { xy->xytimerTimer(); }, 3);
    EXPECT_EQ(status.Shown(), QStringLiteral("Speicher voll: Aufzeichnung angehalten")) << "until the next start";
    xyPage->xystart->setValue(0);
    EXPECT_EQ(status.Shown(), QStringLiteral("noch 8.191 Punkte"));
}

// The board stops answering at tick 100 of a 10 s sweep: the sweep goes on
// with the simulation, and the chart marks 1,98 s, where it took over, in
// the tick's drawing, in every repaint and in the copied picture; the text
// export is the recorder's table as always.
TEST_F(Pages, YtMarksWhereTheSimulationTookOver) {
    ytPage->ytchannel->setCurrentIndex(0);
    bool lost = false;
    board.analog = [&lost](int tick, int) { return !lost && tick == 100 ? -1 : 60 + tick % 40; };
    ytPage->ytstart->setValue(0);
    YtTicks(99);
    TDefDiagram& chart = *ytPage->YTDiagram;
    EXPECT_EQ(PlotPixels(chart, chart.GetCanvas().Image(), kMarkColour), 0);
    YtTicks(1);
    EXPECT_EQ(noHardCalls, 1);
    lost = true;
    ASSERT_EQ(yt->Recorder().SimulationFromMs(), 1980u);
    const int x = chart.XToPixel(1.98);
    const auto markColumn = [&](const QImage& image, QPoint offset) {
        int rows = 0;
        for (int y = chart.Mapping().PlotTop + 1; y < chart.Mapping().Bottom(); ++y)
            rows += Is(image.pixel(x + offset.x(), y + offset.y()), kMarkColour);
        return rows;
    };
    const int plotHeight = chart.Mapping().PlotHeight;
    EXPECT_GT(markColumn(chart.GetCanvas().Image(), {}), plotHeight / 3) << "drawn at once";
    YtTicks(100);

    chart.Invalidate();
    QApplication::processEvents();
    EXPECT_GT(markColumn(chart.GetCanvas().Image(), {}), plotHeight / 3) << "in the repaint";
    // The text beside the line, right of it: ink that is neither background,
    // grid nor trace.
    const QImage& repainted = chart.GetCanvas().Image();
    const int textTop = chart.Mapping().PlotTop + 1;
    int ink = 0;
    for (int y = textTop; y < textTop + 14; ++y)
        for (int px = x + 2; px < x + 100; ++px) {
            const QRgb c = repainted.pixel(px, y);
            ink += !Is(c, qRgb(0, 0, 128)) && !Is(c, qRgb(128, 128, 128)) && !Is(c, qRgb(255, 255, 0));
        }
    EXPECT_GT(ink, 60);
    EXPECT_EQ(PlotPixels(chart, repainted, kMarkColour, {}, -1, x - 1), 0);

    const QImage picture = yt->Exports().Picture();
    const QPoint offset = chart.mapTo(&window, QPoint(0, 0)) * picture.devicePixelRatio();
    EXPECT_GT(markColumn(picture, offset), plotHeight / 3) << "in the copied picture";

    ytPage->ytstart->setValue(1);
    yt->CopyText();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), static_cast<int>(yt->Recorder().Count()));
    EXPECT_FALSE(text.contains(QStringLiteral("Simulation")));

    // The next sweep is measured throughout: no mark.
    ytPage->ytstart->setValue(0);
    YtTicks(10);
    QApplication::processEvents();
    EXPECT_FALSE(yt->Recorder().SimulationFromMs());
    EXPECT_EQ(PlotPixels(chart, chart.GetCanvas().Image(), kMarkColour), 0);
}

TEST_F(Pages, XyMarksThePointWhereTheSimulationTookOver) {
    Only(xyPage);
    bool lost = false;
    board.analog = [&lost](int tick, int input) { return !lost && tick == 20 ? -1 : 40 + tick * 3 + input * 10; };
    xyPage->xystart->setValue(0);
    const auto tick = [this] { xy->xytimerTimer(); };
    Tick(tick, 19);
    TDefDiagram& chart = *xyPage->xydiagram;
    EXPECT_EQ(PlotPixels(chart, chart.GetCanvas().Image(), kMarkColour), 0);
    Tick(tick, 1);
    lost = true;
    EXPECT_EQ(noHardCalls, 1);
    ASSERT_EQ(xy->Recorder().SimulationFromPoint(), 19);
    Tick(tick, 10);
    chart.Invalidate();
    QApplication::processEvents();
    const rec::XyPoint& first = xy->Recorder().Points()[19];
    const double volts = 51.0;  // the start board's counts per volt
    const int px = chart.XToPixel(first.RawX / volts);
    const int py = chart.YToPixel(first.RawY / volts);
    // The ring round the point, not on it.
    const QImage& image = chart.GetCanvas().Image();
    int ring = 0;
    for (int y = py - 12; y <= py + 12; ++y)
        for (int x = px - 12; x <= px + 12; ++x) ring += Is(image.pixel(x, y), kMarkColour);
    EXPECT_GE(ring, 4 * 16);
    EXPECT_FALSE(Is(image.pixel(px, py), kMarkColour));
    const QImage picture = xy->Export->Picture();
    const QPoint at = chart.mapTo(&window, QPoint(px, py - 8));
    EXPECT_TRUE(Is(picture.pixel(at), kMarkColour)) << "in the copied picture";
}

// Tab from each page's first control visits the controls as the page shows
// them, and the focused one is framed.
TEST_F(Pages, TabWalksTheControlsInTheOrderOfThePage) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        QWidget* page;
        QList<QWidget*> order;
    } cases[] = {
        {ytPage,
         {ytPage->ytstart, ytPage->Timeyt, ytPage->ytchannel, ytPage->YTDauer, ytPage->ytcolorsel, ytPage->ytcolor}},
        {xyPage, {xyPage->xytime, xyPage->xystart, xyPage->ComboBoxXYX, xyPage->ComboBoxXYY, xyPage->xycolor}},
        {bitPage, {bitPage->ddstart, bitPage->timedd, bitPage->bitdauer, bitPage->ddcolorsel, bitPage->ddcolor}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        Only(c.page);
        c.order.front()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (int i = 1; i < c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
            const auto* frame = c.page->findChild<FocusFrame*>();
            ASSERT_NE(frame, nullptr);
            if (qobject_cast<QSlider*>(visited.back())) {
                // The start switch frames itself.
                EXPECT_FALSE(frame->isVisible());
                continue;
            }
            EXPECT_EQ(frame->Framed(), visited.back());
            EXPECT_TRUE(frame->isVisible());
            const QRect control(visited.back()->mapTo(frame->parentWidget(), QPoint(0, 0)), visited.back()->size());
            EXPECT_TRUE(frame->geometry().contains(control));
        }
        EXPECT_EQ(visited, c.order);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.order[c.order.size() - 2]);
    }
}

// A click gives the focus without a frame, which would otherwise stay on the
// page and go into the copied picture; a key after it frames again.
TEST_F(Pages, AClickedControlIsNotFramed) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Only(ytPage);
    const auto* frame = ytPage->findChild<FocusFrame*>();
    ASSERT_NE(frame, nullptr);
    QTest::mouseClick(ytPage->YTDauer, Qt::LeftButton, {}, QPoint(4, ytPage->YTDauer->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), ytPage->YTDauer);
    EXPECT_FALSE(frame->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(frame->Framed(), ytPage->ytcolorsel);
    EXPECT_TRUE(frame->isVisible());
}

// Alt and the underlined letter take the focus to the control it names.
TEST_F(Pages, MnemonicsTakeTheFocusToTheirControls) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        QWidget* page;
        Qt::Key key;
        QWidget* control;
    } cases[] = {
        {ytPage, Qt::Key_S, ytPage->ytstart},        {bitPage, Qt::Key_S, bitPage->ddstart},
        {xyPage, Qt::Key_S, xyPage->xystart},        {xyPage, Qt::Key_X, xyPage->ComboBoxXYX},
        {xyPage, Qt::Key_Y, xyPage->ComboBoxXYY},
    };
    for (const auto& c : cases) {
        Only(c.page);
        window.setFocus();
        QTest::keyClick(&window, c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.control) << c.control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace movrant::ui
