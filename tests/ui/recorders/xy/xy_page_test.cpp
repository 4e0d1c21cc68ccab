// The "XY-Schreiber" page driven through its controller, offscreen: the
// exclusive-or cursor, recording and its stops, a failed reading, the axis
// set-up with a definition, the colour targets and the intervals.
#include "ui/recorders/xy_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

#include "hardware/boards/board_range.h"
#include "ui/app/main_window.h"
#include "ui/chart/def_diagram.h"
#include "ui/definitions/definition_commands.h"
#include "ui/definitions/def_anal.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/xy_control.h"
#include "../../../recorders/recorder_fakes.h"

namespace {

using movrant::ui::RecorderEnvironment;
using movrant::ui::XyControl;

namespace rec = movrant::rec;

// The screen areas the chart was asked to copy, per paint event.
class PaintAreas final : public QObject {
public:
    // Records the region of every paint event the chart receives. It returns false, so the chart
    // still paints normally.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    std::vector<QRegion> regions;
};

// Counts the pixels whose RGB matches colour, ignoring alpha. Each scan line is read as QRgb
// values, so the image must be in a 32-bit format.
int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    }
    return n;
}

// Turns the '.' in an expected text into the system locale's decimal point. For example, "2.00"
// becomes "2,00" under German, so the expectations hold on any machine.
QString Decimal(const char* text) {
    QString s = QString::fromLatin1(text);
    return s.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

class XyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<XyPage>();
        page->resize(438, 400);
        // The four meters are children of the page, so deleting the page frees them. They stay
        // hidden because only their IsDef state matters here.
        for (auto& m : meters) m = new TDefAnal(page.get());
        for (TDefAnal* m : meters) m->hide();
        RecorderEnvironment env;
        env.board = &readings;
        env.boardSetUp = &boardSetUp;
        // For each input, the list points at definitions[i] only when that input's meter reports a
        // definition; otherwise the entry stays null from the value-initialised array. A test must
        // therefore set both the meter and definitions[i], as the definition test does.
        env.definitions = [this] {
            rec::ShownDefinitions shown{};
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (meters[i]->IsDef()) shown[i] = &definitions[i];
            }
            return shown;
        };
        // The control calls this when a reading fails. Counting the calls lets tests check that
        // each failing tick asks for the simulation exactly once.
        env.noHard = [this] { ++noHardClicks; };
        env.window = page.get();
        control = std::make_unique<XyControl>(*page, env);
        control->xytimer->stop();  // the test ticks by hand
        // Inputs are numbered from 1: input 1 reads inputA, input 2 reads inputB, and any other
        // input reads 0.
        readings.analog = [this](int, int input) { return input == 1 ? inputA : input == 2 ? inputB : 0; };
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        QApplication::processEvents();
        // The connection is made only after the page has been shown and its pending events
        // processed, so paints counts only repaints caused by the test itself.
        QObject::connect(page->xydiagram, &TDefDiagram::OnPainted, [this] { ++paints; });
    }
    void TearDown() override {
        // The control is released before the page it was built on.
        control.reset();
        page.reset();
    }

    TDefDiagram& chart() { return *page->xydiagram; }
    // A deep copy is taken so that later drawing on the canvas cannot alter a snapshot already
    // held for comparison.
    QImage Canvas() { return chart().GetCanvas().Image().copy(); }
    // Returns the square, 2·MarkerSize+1 pixels on a side, that is centred on the cursor's pixel.
    // The XOR marker is drawn inside this square.
    QRect MarkerRect() const {
        const rec::XyChartPoint c = control->Recorder().Cursor();
        const int px = page->xydiagram->XToPixel(c.x), py = page->xydiagram->YToPixel(c.y);
        const int s = TDefDiagram::MarkerSize;
        return QRect(px - s, py - s, 2 * s + 1, 2 * s + 1);
    }
    // Sets both inputs and runs one timer tick, exactly as the stopped timer would have.
    void Tick(int a, int b) {
        inputA = a;
        inputB = b;
        control->xytimerTimer();
    }

    std::unique_ptr<XyPage> page;
    std::array<TDefAnal*, 4> meters{};
    movrant::InputDefinitionSet definitions{};
    movrant::ui::BoardSetUp boardSetUp;
    int noHardClicks = 0;
    int paints = 0;
    // Inputs A and B as the test sets them.
    int inputA = 100;
    int inputB = 100;
    rec::test::ScriptedSource readings;
    std::unique_ptr<XyControl> control;
};

TEST_F(XyPageTest, CursorMovesByExclusiveOrWithoutRepaintingTheChart) {
    const QImage before = Canvas();
    PaintAreas areas;
    page->xydiagram->installEventFilter(&areas);
    // The steps include both ends of the 0–255 range and a repeat-free walk, so each tick erases
    // the old marker and draws a new one.
    const int steps[][2] = {{51, 51}, {60, 90}, {200, 30}, {0, 0}, {255, 255}, {128, 64}};
    for (const auto& s : steps) {
        Tick(s[0], s[1]);
        QApplication::processEvents();
        // Only the marker differs from the untouched chart.
        const QImage now = Canvas();
        const QRect marker = MarkerRect();
        int changed = 0;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                if (now.pixel(x, y) == before.pixel(x, y)) continue;
                ++changed;
                // Any pixel that differs from the untouched chart must lie inside the current
                // marker. A leftover from an earlier marker would fail this check.
                ASSERT_TRUE(marker.contains(x, y)) << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0);
    }
    // The cursor never triggers a full repaint of the chart.
    EXPECT_EQ(paints, 0);
    // Every copy to the screen covered at most the old and the new marker.
    ASSERT_FALSE(areas.regions.empty());
    const int markerArea = (2 * TDefDiagram::MarkerSize + 1) * (2 * TDefDiagram::MarkerSize + 1);
    for (const QRegion& r : areas.regions) {
        int area = 0;
        for (const QRect& rect : r) area += rect.width() * rect.height();
        // An update may cover the erased marker plus the new one, so its area is at most twice one
        // marker's area.
        EXPECT_LE(area, 2 * markerArea);
    }
    // Drawn once more where it stands, the marker is gone without a trace.
    chart().GetCanvas().SetPenMode(movrant::PenMode::Xor);
    chart().DrawPoint(control->Recorder().Cursor().x, control->Recorder().Cursor().y);
    chart().GetCanvas().SetPenMode(movrant::PenMode::Copy);
    EXPECT_EQ(Canvas(), before);
    page->xydiagram->removeEventFilter(&areas);
}

TEST_F(XyPageTest, LabelsShowVoltsWithTheLocalesSeparator) {
    // 102 counts show as 2.00 V, and 0 counts as 0.00, which is 51 counts per volt.
    Tick(102, 0);
    EXPECT_EQ(page->LabelX->text(), Decimal("2.00"));
    EXPECT_EQ(page->LabelY->text(), Decimal("0.00"));
    // With both axes on input A, a tick must read the board once and show that value on both
    // labels. 51 counts reads 1.00 on Y.
    page->ComboBoxXYY->setCurrentIndex(0);  // both axes on input A: one reading
    readings.analogReads.clear();
    Tick(51, 0);
    EXPECT_EQ(readings.analogReads.size(), 1u);
    EXPECT_EQ(page->LabelY->text(), Decimal("1.00"));
}

TEST_F(XyPageTest, RecordingDrawsTheTraceAndTheUsersStopClearsIt) {
    const QRgb yellow = qRgb(255, 255, 0);
    // Moving the switch to Start with nothing recorded draws nothing and asks for no repaint.
    page->xystart->setValue(0);  // the first pull only starts: nothing to clear yet
    QApplication::processEvents();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(page->xybar->value(), 8192);
    for (int i = 0; i < 20; ++i) Tick(10 * i, 5 * i);
    EXPECT_EQ(control->Recorder().Count(), 20);
    // After the first tick the bar falls by one per tick: 20 ticks take it from 8192 to 8173.
    EXPECT_EQ(page->xybar->value(), 8192 - 19);
    // More than 20 yellow pixels means the trace is drawn as connected lines, not just as its
    // points.
    EXPECT_GT(CountPixels(Canvas(), yellow), 20);

    // The user's stop empties the memory and the export, resets the bar, and repaints the chart
    // without the trace.
    page->xystart->setValue(1);
    EXPECT_EQ(control->Recorder().Count(), 0);
    EXPECT_EQ(control->ExportText(), "");
    EXPECT_EQ(page->xybar->value(), 0);
    QApplication::processEvents();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(CountPixels(Canvas(), yellow), 0);
}

TEST_F(XyPageTest, FullMemoryStopsTheSwitchButKeepsTraceAndExport) {
    const QRgb yellow = qRgb(255, 255, 0);
    page->xystart->setValue(0);
    // Using i % 256 and i / 256 gives distinct points that fill the memory exactly. The recorder
    // must then flip its own switch to Stop.
    for (int i = 0; i < rec::kXyCapacity; ++i) Tick(i % 256, i / 256);
    EXPECT_EQ(page->xystart->value(), 1);
    EXPECT_EQ(page->xybar->value(), 0);
    ASSERT_EQ(control->Recorder().Count(), rec::kXyCapacity);

    // A repaint (another window covered the chart) brings the whole trace back.
    chart().Invalidate();
    QApplication::processEvents();
    EXPECT_GT(CountPixels(Canvas(), yellow), 1000);
    const std::string text = control->ExportText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), rec::kXyCapacity);

    // More ticks only move the cursor; the next start empties.
    Tick(3, 3);
    EXPECT_EQ(control->Recorder().Count(), rec::kXyCapacity);
    page->xystart->setValue(0);
    EXPECT_EQ(control->Recorder().Count(), 0);
}

TEST_F(XyPageTest, FailedReadingDropsToSimulationAndDrawsNothing) {
    Tick(51, 51);
    const QImage before = Canvas();
    const QString label = page->LabelX->text();
    // A reading of -1 is a failure, whether it comes on input A or B. Each failing tick calls the
    // fallback once and leaves both the canvas and the label as they were.
    Tick(-1, 51);
    EXPECT_EQ(noHardClicks, 1);
    Tick(51, -1);
    EXPECT_EQ(noHardClicks, 2);
    EXPECT_EQ(Canvas(), before);
    EXPECT_EQ(page->LabelX->text(), label);
}

TEST_F(XyPageTest, DefinitionOnXGivesADefinitionAxisAndConvertedLabel) {
    movrant::SensorDefinition definition{};
    // The unit is split into two literals so the hex escape cannot swallow the "C" that follows
    // it.
    definition.Unit.Assign(
        "\xB0"
        "C");
    // Only entry 200 of the value table is set, so a tick of 200 counts on input A must show
    // -12.50.
    definition.ValueTable[200] = -12.5;
    for (int i = 0; i < movrant::kTableSize; ++i) definition.PositionTable[static_cast<std::size_t>(i)] = i * 4;
    definitions[0] = definition;
    meters[0]->SetDefinition(definition);
    ASSERT_TRUE(meters[0]->IsDef());
    // Only input 1 has a definition, and the input numbers run from 1. Both 0 and 5 lie outside
    // the range and report none.
    ASSERT_TRUE(control->TestDef(1));
    EXPECT_FALSE(control->TestDef(2));
    EXPECT_FALSE(control->TestDef(0));
    EXPECT_FALSE(control->TestDef(5));

    control->ComboBoxXYYChange();
    // A definition on X gives X a definition axis with a range of 1000, while Y stays linear at 5
    // V and its caption names U2.
    EXPECT_EQ(chart().DiaType(), ltXDEFYLIN);
    EXPECT_EQ(chart().Xmax(), 1000.0);
    EXPECT_EQ(chart().Ymax(), 5.0);
    EXPECT_EQ(chart().CaptionY(), "U2 in Volt");
    Tick(200, 102);
    EXPECT_EQ(page->LabelX->text(), Decimal("-12.50"));
    EXPECT_EQ(page->LabelY->text(), Decimal("2.00"));

    // Index 2 selects input C, which has no definition. Both axes return to volts, and the caption
    // names U3.
    page->ComboBoxXYX->setCurrentIndex(2);  // input C has none: both volts again
    EXPECT_EQ(chart().DiaType(), ltXLINYLIN);
    EXPECT_EQ(chart().CaptionX(), "U3 in Volt");
    EXPECT_EQ(chart().Xmax(), 5.0);
}

TEST_F(XyPageTest, ABoardSetUpGivesBothAxesItsRangeAndItsCountsPerVolt) {
    boardSetUp.Apply(movrant::hw::BoardRangeFor(movrant::hw::kMbad210));  // 102.3 counts per volt, 10 V
    EXPECT_EQ(chart().Xmax(), 10.0);
    EXPECT_EQ(chart().Ymax(), 10.0);
    // On this board, 1023 counts divided by 102.3 counts per volt gives 10.00 V on the label.
    Tick(1023, 0);
    EXPECT_EQ(page->LabelX->text(), Decimal("10.00"));
}

TEST_F(XyPageTest, ColourTargetsShowAndTakeThePickedColour) {
    // Picks a menu item to choose which colour will change, then selects the colour in the colour
    // box. Each pair below pins which chart colour that menu item changes.
    const auto pick = [this](const char* item, const QColor& colour) {
        page->xypop->findChild<QAction*>(item)->trigger();
        page->xycolor->Select(colour);
    };
    page->xypop->findChild<QAction*>("StiftA1")->trigger();
    EXPECT_EQ(control->XyColorTarget(), XyControl::kTrace);
    // Choosing the trace as the target first shows the trace's current yellow in the colour box.
    EXPECT_EQ(page->xycolor->Selected(), QColor(255, 255, 0));  // the trace's colour is shown
    pick("StiftA1", QColor(255, 0, 0));
    EXPECT_EQ(control->XyLineColor(), QColor(255, 0, 0));
    pick("Hintergrund1", QColor(0, 0, 0));
    EXPECT_EQ(chart().Color(), QColor(0, 0, 0));
    pick("Gitter1", QColor(0, 255, 255));
    EXPECT_EQ(chart().ColorPoint(), QColor(0, 255, 255));
    pick("StiftB1", QColor(255, 255, 255));
    EXPECT_EQ(chart().ColorGrid(), QColor(255, 255, 255));
    pick("Schrift1", QColor(128, 0, 0));
    EXPECT_EQ(chart().ColorText(), QColor(128, 0, 0));
    // The trace colour is still the red picked first, so the later picks changed only their own
    // targets.
    EXPECT_EQ(control->XyLineColor(), QColor(255, 0, 0));  // untouched by the others
}

TEST_F(XyPageTest, CopyAsTextGivesTheTableAndNothingAfterTheUsersStop) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("vorher"));
    const QList<QAction*> items = page->xymenu->actions();
    // The menu has five entries: the text copy is item 1, and the two save items come after the
    // separator at index 2.
    ASSERT_EQ(items.size(), 5);  // two copy items, a separator, two save items
    EXPECT_EQ(items[1]->objectName(), "KopierenalsText2");
    EXPECT_EQ(items[3]->text(), QStringLiteral("Speichern als Bild \u2026"));
    EXPECT_EQ(items[4]->text(), QStringLiteral("Speichern als Text \u2026"));

    page->xystart->setValue(0);
    Tick(51, 102);
    Tick(102, 51);
    items[1]->trigger();
    // The clipboard gets CRLF line ends, while the memo shows the same rows with plain LF.
    EXPECT_EQ(clipboard->text(), Decimal("1.00\t2.00\r\n2.00\t1.00\r\n"));
    EXPECT_EQ(page->xymemo->toPlainText(), Decimal("1.00\t2.00\n2.00\t1.00\n"));

    page->xystart->setValue(1);
    clipboard->setText(QStringLiteral("vorher"));
    // After the user's stop nothing is kept, so copying leaves the clipboard's earlier text in
    // place.
    control->KopierenalsText2Click();
    EXPECT_EQ(clipboard->text(), QStringLiteral("vorher"));  // nothing kept, nothing copied
}

// At the window's designed width every list shows its longest item whole,
// the labels hold "-1234,50", and the start switch spans both rows.
TEST_F(XyPageTest, ControlPanelIsReadableAtTheDesignedSize) {
    page->resize(430, 400);                     // the page inside the 438-pixel window
    page->xycolor->Select(QColor(0x80, 0, 0));  // "Kastanienbraun", the longest colour name
    page->xytime->setCurrentIndex(4);           // "Sehr Langsam"
    QApplication::processEvents();
    for (QComboBox* box :
         {page->xytime, page->ComboBoxXYX, page->ComboBoxXYY, static_cast<QComboBox*>(page->xycolor)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The check covers each combo box's own size hint. It also checks that every item's text
        // plus the icon width fits inside the box; the colour box shows a swatch icon before each
        // name.
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_LE(box->geometry().right(), page->width());
        for (int i = 0; i < box->count(); ++i) {
            const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i)) + box->iconSize().width();
            EXPECT_GT(box->width(), needed) << box->itemText(i).toStdString();
        }
    }
    for (QLabel* label : {page->LabelX, page->LabelY}) {
        // Each label must fit "-1234,50", the widest value the checks here allow for, and must
        // stay within the page.
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(QStringLiteral("-1234,50")));
        EXPECT_LE(label->geometry().right(), page->width());
    }
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        // A mnemonic's "&" is not shown: it underlines the letter after it.
        const QString shown = QString(label->text()).remove(QLatin1Char('&'));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(shown)) << label->text().toStdString();
    }
    // The start switch must be at least as tall as two combo-box rows, and its tick marks must be
    // drawn.
    EXPECT_GE(page->xystart->height(), 2 * page->ComboBoxXYX->height());
    EXPECT_NE(page->xystart->tickPosition(), QSlider::NoTicks);
}

TEST_F(XyPageTest, IntervalFollowsTheMessfolge) {
    // The five entries in the interval list give timer intervals in milliseconds, from 10 ms for
    // the first to 60000 ms for the last.
    const int expected[] = {10, 100, 1000, 5000, 60000};
    for (int i = 0; i < 5; ++i) {
        page->xytime->setCurrentIndex(i);
        EXPECT_EQ(control->xytimer->interval(), expected[i]);
    }
}

// In the window, loading and removing a definition re-examine the X-Y axes.
TEST(XyInTheWindow, DefinitionLoadAndRemoveReexamineTheAxes) {
    TForm1 form;
    // The X-Y timer is stopped so that no tick reads inputs while the axes are being checked.
    form.xytimer->stop();
    form.Definitions->SetPathProvider([] { return QStringLiteral(MOVRANT_SOURCE_DIR "/examples/NTC-Temperatur.def"); });
    // Input A is put on Y as well, so one definition on input A turns both axes into definition
    // axes.
    form.TabSheet4->ComboBoxXYY->setCurrentIndex(0);  // both axes on input A
    ASSERT_TRUE(form.Definitions->LoadDefinition(0));
    TDefDiagram& chart = *form.TabSheet4->xydiagram;
    EXPECT_EQ(chart.DiaType(), ltXDEFYDEF);
    EXPECT_EQ(chart.Xmax(), 1000.0);
    // Both axes must use the window's own definition for input A.
    EXPECT_EQ(chart.DefX(), form.InputDefinitions[0]);
    EXPECT_EQ(chart.DefY(), form.InputDefinitions[0]);

    form.Definitions->RemoveDefinition(0);
    // After the definition is removed, both axes go back to volts on input A, with a range of 5 V.
    EXPECT_EQ(chart.DiaType(), ltXLINYLIN);
    EXPECT_EQ(chart.CaptionX(), "U1 in Volt");
    EXPECT_EQ(chart.CaptionY(), "U1 in Volt");
    EXPECT_EQ(chart.Ymax(), 5.0);
}

}  // namespace
