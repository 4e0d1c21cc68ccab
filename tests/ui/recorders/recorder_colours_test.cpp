// Every colour target of the three recorder pages against the three kinds
// of pick: a fixed colour, a desktop colour and "Keine". The pick must land
// on its target (the picker shows it again when the target is chosen anew)
// and show on the chart, drawn live and after a repaint; "Keine" gives the
// page's background, or nothing drawn for every other target.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "../../recorders/recorder_fakes.h"
#include "hardware/core/clock.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/color_box.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace movrant::ui {
namespace {

// Compares only the red, green and blue bytes, ignoring alpha, and reads each row as 32-bit QRgb
// words.
int CountPixels(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xFFFFFFu) == (colour.rgb() & 0xFFFFFFu);
    }
    return n;
}

// Pixels in neither colour: on a chart without data, the labels.
int OtherPixels(const QImage& image, const QColor& background, const QColor& grid) {
    // Subtracts the background and grid counts from the whole area.
    return image.width() * image.height() - CountPixels(image, background) - CountPixels(image, grid);
}

// Pixels of none of the `exact` colours that are no blend of `background`
// and `ink` either, as the smoothed edges of labels in `ink` are.
int Unexplained(const QImage& image, const std::vector<QColor>& exact, const QColor& background, const QColor& ink) {
    // Each channel may lie up to 2 outside the range between the two colours; with navy (0,0,128)
    // and silver (192,192,192), the pixel (96,96,160) passes, and red 200 fails because the limit
    // is 194.
    const auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 2 && v <= std::max(a, b) + 2; };
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels that exactly match a listed colour are never counted.
            if (std::any_of(exact.begin(), exact.end(), [&](const QColor& e) { return e.rgb() == c.rgb(); })) continue;
            // A pixel is counted once, when any of its channels falls outside its range.
            n += !(between(c.red(), background.red(), ink.red()) &&
                   between(c.green(), background.green(), ink.green()) &&
                   between(c.blue(), background.blue(), ink.blue()));
        }
    }
    return n;
}

// These are the start colours of the charts' targets; the X-Y cursor shows as the point colour
// XORed with navy.
const QColor kNavy(0, 0, 128);
const QColor kGray(128, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);
// The desktop's highlight for these tests: no fixed colour has it.
const QColor kDesktopHighlight(0x1E, 0x6E, 0x3C);

// Serves the X-Y page: input 1 rises by 9 from 20 each step and the other input rises by 7 from
// 60, so each step is a new point; the digital inputs are 0 and outputs are dropped.
class SteppedReadings final : public rec::ReadingSource {
public:
    std::int32_t ReadAnalog(int input) override { return input == 1 ? 20 + 9 * step : 60 + 7 * step; }
    std::int32_t ReadInputs() override { return 0; }
    void WriteOutputs(std::int32_t) override {}
    int step = 0;
};

// The three pages with their controllers, each in its own window of the
// designed size, on a scripted board and a hand-set clock.
struct Pages {
    // `env.board` and `env.window` are changed only after the Y-t and bit controls are built, so
    // those two get the scripted board and the Y-t page as their window, while X-Y gets the
    // stepped readings and its own page.
    Pages() {
        for (QWidget* page : {static_cast<QWidget*>(yt.get()), static_cast<QWidget*>(bit.get()),
                              static_cast<QWidget*>(xy.get())})
            page->resize(438, 463);
        RecorderEnvironment env{&board, &clock, &boardSetUp, [] { return rec::ShownDefinitions{}; }, [] {},
                                yt.get()};
        ytControl = std::make_unique<YtControl>(*yt, env);
        bitControl = std::make_unique<BitControl>(*bit, env);
        env.board = &xyReadings;
        env.window = xy.get();
        xyControl = std::make_unique<XyControl>(*xy, env);
        xyControl->xytimer->stop();  // ticked by hand
        // Index 0 on the bit page is the same one-second recording as on Y-t.
        yt->Timeyt->setCurrentIndex(0);    // one second, 50 samples
        yt->ytchannel->setCurrentIndex(6);  // "ABCD-Eingang": all four pens
        bit->timedd->setCurrentIndex(0);
        // Tick 10 on input 2 reads (30 + 100) % 255 = 130, so the readings stay within 0..254.
        board.analog = [](int tick, int input) { return (3 * tick + 50 * input) % 255; };
        // The digital inputs swap between two patterns every 5 ticks.
        board.inputs = [](int tick) { return (tick / 5) % 2 ? 0x5A : 0xA5; };
        yt->show();
        bit->show();
        xy->show();
    }

    // Ticks until the start slider falls back to 1 by itself, which marks the end of the
    // recording; about 50 ticks at 20 ms for one second, with 500 as the limit.
    void RecordYt() {
        yt->ytstart->setValue(0);
        for (int ticks = 0; yt->ytstart->value() == 0 && ticks < 500; ++ticks) {
            clock.Advance(20);
            board.NextTick();
            ytControl->TimerTick();
        }
    }
    void RecordBit() {
        bit->ddstart->setValue(0);
        for (int ticks = 0; bit->ddstart->value() == 0 && ticks < 500; ++ticks) {
            clock.Advance(20);
            board.NextTick();
            bitControl->TimerTick();
        }
    }
    // Needs neither clock nor board tick: each of the 20 timer calls reads the next step of
    // `xyReadings`.
    void RecordXy() {
        xy->xystart->setValue(0);
        for (xyReadings.step = 0; xyReadings.step < 20; ++xyReadings.step) xyControl->xytimerTimer();
    }

    hw::ManualClock clock{1000};
    rec::test::ScriptedSource board;
    SteppedReadings xyReadings;
    BoardSetUp boardSetUp;
    // The pages are declared before the controls, so the controls are destroyed first while their
    // pages still exist.
    std::unique_ptr<YtPage> yt = std::make_unique<YtPage>();
    std::unique_ptr<BitPage> bit = std::make_unique<BitPage>();
    std::unique_ptr<XyPage> xy = std::make_unique<XyPage>();
    std::unique_ptr<YtControl> ytControl;
    std::unique_ptr<BitControl> bitControl;
    std::unique_ptr<XyControl> xyControl;
};

enum class Page { kYt, kBit, kXy };
enum class Kind { kBackground, kPen, kGrid, kText, kPoint };

struct Target {
    Page page;
    const char* name;  // as the page's target list or menu says it
    Kind kind;
    QColor start;      // the colour the target starts with
};

// Holds the 16 targets; the start colours are checked when a target is first chosen, and the other
// pens' colours are what may still show on a pen's chart.
const Target kTargets[] = {
    {Page::kYt, "Hintergrund", Kind::kBackground, kNavy},
    {Page::kYt, "Stift A", Kind::kPen, kYellow},
    {Page::kYt, "Stift B", Kind::kPen, QColor(0, 255, 0)},
    {Page::kYt, "Stift C", Kind::kPen, QColor(255, 0, 0)},
    {Page::kYt, "Stift D", Kind::kPen, QColor(255, 255, 255)},
    {Page::kYt, "Gitter", Kind::kGrid, kGray},
    {Page::kYt, "Schrift", Kind::kText, kSilver},
    {Page::kBit, "Hintergrund", Kind::kBackground, kNavy},
    {Page::kBit, "Stift", Kind::kPen, kYellow},
    {Page::kBit, "Gitter", Kind::kGrid, kGray},
    {Page::kBit, "Schrift", Kind::kText, kSilver},
    {Page::kXy, "Hintergrund", Kind::kBackground, kNavy},
    {Page::kXy, "Punkt", Kind::kPoint, kYellow},
    {Page::kXy, "Stift", Kind::kPen, kYellow},
    {Page::kXy, "Gitter", Kind::kGrid, kGray},
    {Page::kXy, "Schrift", Kind::kText, kSilver},
};

struct Pick {
    const char* item;
    // "Keine" is matched against the invalid QColor.
    QColor colour;  // invalid for "Keine"
};

class RecorderColours : public ::testing::Test {
protected:
    // Replaces the active Highlight with kDesktopHighlight, so that "Markierung" yields a colour
    // no fixed item has; TearDown restores the saved palette.
    void SetUp() override {
        saved = QApplication::palette();
        QPalette desktop = saved;
        desktop.setColor(QPalette::Active, QPalette::Highlight, kDesktopHighlight);
        QApplication::setPalette(desktop);
    }
    void TearDown() override { QApplication::setPalette(saved); }

    static QWidget* PageOf(Pages& p, Page page) {
        switch (page) {
            case Page::kYt: return p.yt.get();
            case Page::kBit: return p.bit.get();
            case Page::kXy: return p.xy.get();
        }
        return nullptr;
    }
    static TDefDiagram* ChartOf(Pages& p, Page page) {
        switch (page) {
            case Page::kYt: return p.yt->YTDiagram;
            case Page::kBit: return p.bit->dddiagram;
            case Page::kXy: return p.xy->xydiagram;
        }
        return nullptr;
    }
    static ColorBox* BoxOf(Pages& p, Page page) {
        switch (page) {
            case Page::kYt: return p.yt->ytcolor;
            case Page::kBit: return p.bit->ddcolor;
            case Page::kXy: return p.xy->xycolor;
        }
        return nullptr;
    }
    // As the user does it: the target list on Y-t and bit, the picker's
    // pop-up menu on X-Y.
    static void ChooseTarget(Pages& p, Page page, const char* name) {
        const QString text = QString::fromUtf8(name);
        if (page == Page::kXy) {
            for (QAction* action : p.xy->xypop->actions())
                if (action->text() == text) action->trigger();
            return;
        }
        QComboBox* list = page == Page::kYt ? p.yt->ytcolorsel : p.bit->ddcolorsel;
        list->setCurrentIndex(list->findText(text));
        ASSERT_EQ(list->currentText(), text);
    }
    static void Record(Pages& p, Page page) {
        switch (page) {
            case Page::kYt: p.RecordYt(); break;
            case Page::kBit: p.RecordBit(); break;
            case Page::kXy: p.RecordXy(); break;
        }
    }

    QPalette saved;
};

TEST_F(RecorderColours, EachKindOfPickReachesItsTargetAndTheChart) {
    const Pick picks[] = {{"Magenta", QColor(255, 0, 255)}, {"Markierung", kDesktopHighlight}, {"Keine", QColor()}};
    for (const Target& t : kTargets) {
        for (const Pick& pick : picks) {
            SCOPED_TRACE(std::string(t.name) + " <- " + pick.item + " on page " + std::to_string(int(t.page)));
            // A new Pages for each of the 48 target-and-pick pairs, so no earlier pick carries
            // over.
            Pages p;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(PageOf(p, t.page)));
            TDefDiagram& chart = *ChartOf(p, t.page);
            ColorBox& box = *BoxOf(p, t.page);
            ChooseTarget(p, t.page, t.name);
            ASSERT_EQ(box.Selected(), t.start) << "the picker shows the target's colour";

            const int item = box.findText(QString::fromUtf8(pick.item));
            ASSERT_GE(item, 0);
            box.setCurrentIndex(item);
            // Choosing the target anew shows what it holds now.
            ChooseTarget(p, t.page, t.kind == Kind::kBackground ? "Gitter" : "Hintergrund");
            ChooseTarget(p, t.page, t.name);
            EXPECT_EQ(box.currentText(), QString::fromUtf8(pick.item));
            EXPECT_EQ(box.Selected(), pick.colour);

            // The chart stays navy unless the target is the background; there "Keine" falls back
            // to the page's Window colour.
            QColor background = kNavy;
            if (t.kind == Kind::kBackground)
                background = pick.colour.isValid() ? pick.colour : PageOf(p, t.page)->palette().color(QPalette::Window);
            switch (t.kind) {
                case Kind::kBackground: {
                    EXPECT_EQ(chart.Color().isValid(), pick.colour.isValid());
                    chart.Paint();
                    const QImage picture = chart.GetCanvas().Image();
                    // Checks pixels one step in from opposite corners.
                    EXPECT_EQ(picture.pixel(1, 1), background.rgb());
                    EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), background.rgb());
                    break;
                }
                case Kind::kGrid: {
                    chart.Paint();
                    const QImage picture = chart.GetCanvas().Image();
                    // The old grey grid must be gone whatever was picked.
                    EXPECT_EQ(CountPixels(picture, kGray), 0);
                    if (pick.colour.isValid()) {
                        EXPECT_GT(CountPixels(picture, pick.colour), 300);
                    } else {
                        // Without a grid, every pixel is background or a blend toward the silver
                        // labels.
                        EXPECT_EQ(Unexplained(picture, {background}, background, kSilver), 0) << "no grid, only labels";
                        EXPECT_GT(OtherPixels(picture, background, kGray), 300);
                    }
                    break;
                }
                case Kind::kText: {
                    chart.Paint();
                    const QImage picture = chart.GetCanvas().Image();
                    // Everything other than background and grid counts as label ink.
                    const int labels = OtherPixels(picture, background, kGray);
                    if (pick.colour.isValid()) {
                        EXPECT_GT(labels, 300);
                        EXPECT_EQ(Unexplained(picture, {background, kGray}, background, pick.colour), 0);
                    } else {
                        EXPECT_EQ(labels, 0);
                    }
                    break;
                }
                case Kind::kPen: {
                    // Records first, to compare the live drawing with the drawing rebuilt by Paint
                    // from the records.
                    Record(p, t.page);  // drawn as it comes in
                    const QImage live = chart.GetCanvas().Image().copy();
                    chart.Paint();      // and drawn again from the records
                    const QImage repainted = chart.GetCanvas().Image().copy();
                    // What else may show: the other pens, and X-Y's cursor.
                    std::vector<QColor> others{background, kGray, QColor::fromRgb(kYellow.rgb() ^ kNavy.rgb())};
                    for (const Target& o : kTargets)
                        if (o.page == t.page && o.kind == Kind::kPen && o.name != t.name) others.push_back(o.start);
                    for (const QImage& picture : {live, repainted}) {
                        // In both pictures the pen's start colour must be gone.
                        EXPECT_EQ(CountPixels(picture, t.start), 0);
                        if (pick.colour.isValid()) {
                            EXPECT_GT(CountPixels(picture, pick.colour), 20);
                        } else {
                            EXPECT_EQ(Unexplained(picture, others, background, kSilver), 0);
                        }
                    }
                    // Bit and X-Y have a single pen; with it set to "Keine", removing every
                    // OnPainted receiver and painting again must give the same picture.
                    if (!pick.colour.isValid() && t.page != Page::kYt) {
                        // The page's only trace is gone: the bare chart's picture.
                        QObject::disconnect(&chart, &TDefDiagram::OnPainted, nullptr, nullptr);
                        chart.Paint();
                        EXPECT_EQ(repainted, chart.GetCanvas().Image());
                    }
                    break;
                }
                case Kind::kPoint: {
                    chart.Paint();
                    const QImage before = chart.GetCanvas().Image().copy();
                    // The cursor is drawn XORed with navy, so magenta (255,0,255) shows as
                    // (255,0,127); with "Keine" nothing changes.
                    p.xyControl->xytimerTimer();  // the cursor at the reading
                    const QImage after = chart.GetCanvas().Image().copy();
                    if (pick.colour.isValid()) {
                        EXPECT_GT(CountPixels(after, QColor::fromRgb(pick.colour.rgb() ^ kNavy.rgb())), 8);
                    } else {
                        EXPECT_EQ(after, before);
                    }
                    break;
                }
            }
        }
    }
}

// Y-t and bit offer the fixed colours, the desktop's and "Keine"; X-Y also
// "Standard" and "Eigene Farbe …".
TEST_F(RecorderColours, EachPickerOffersWhatItsPageLists) {
    Pages p;
    const struct {
        Page page;
        bool defaultAndOwn;
    } cases[] = {{Page::kYt, false}, {Page::kBit, false}, {Page::kXy, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.page));
        const ColorBox& box = *BoxOf(p, c.page);
        // A sample of the fixed colours, the desktop colours and "Keine", not the whole list.
        for (const char* item : {"Schwarz", "Mittelgrau", "Fenster", "Schatten", "Keine"})
            EXPECT_GE(box.findText(QString::fromUtf8(item)), 0) << item;
        for (const char* item : {"Standard", "Eigene Farbe \u2026"})
            EXPECT_EQ(box.findText(QString::fromUtf8(item)) >= 0, c.defaultAndOwn) << item;
        // Each picker opens on the background target, which starts navy.
        EXPECT_EQ(box.currentText(), QStringLiteral("Marineblau"));
    }
}

// "Standard" on X-Y puts back the colour a target started with.
TEST_F(RecorderColours, StandardGivesEachXyTargetItsStartColour) {
    Pages p;
    ColorBox& box = *p.xy->xycolor;
    TDefDiagram& chart = *p.xy->xydiagram;
    for (const Target& t : kTargets) {
        if (t.page != Page::kXy) continue;
        SCOPED_TRACE(t.name);
        // Picks Magenta and confirms it was kept by moving away and back, then does the same with
        // "Standard".
        ChooseTarget(p, Page::kXy, t.name);
        box.setCurrentIndex(box.findText(QStringLiteral("Magenta")));
        ChooseTarget(p, Page::kXy, "Hintergrund");
        ChooseTarget(p, Page::kXy, t.name);
        ASSERT_EQ(box.Selected(), QColor(255, 0, 255));
        box.setCurrentIndex(box.findText(QStringLiteral("Standard")));
        ChooseTarget(p, Page::kXy, t.kind == Kind::kBackground ? "Gitter" : "Hintergrund");
        ChooseTarget(p, Page::kXy, t.name);
        EXPECT_EQ(box.Selected(), t.start);
    }
    // After the loop every X-Y target holds its start colour again.
    EXPECT_EQ(chart.Color(), kNavy);
    EXPECT_EQ(chart.ColorPoint(), kYellow);
    EXPECT_EQ(p.xyControl->XyLineColor(), kYellow);
    EXPECT_EQ(chart.ColorGrid(), kGray);
    EXPECT_EQ(chart.ColorText(), kSilver);
}

}  // namespace
}  // namespace movrant::ui
