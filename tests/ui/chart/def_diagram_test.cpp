// The chart widget: defaults, which setters repaint (counted through
// OnPainted), drawing into the canvas, exclusive-or erasing, the canvas
// state the owner finds in OnPainted, and the deferred repaint request.
#include "ui/chart/def_diagram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <functional>
#include <set>

#include "test_definitions.h"
#include "ui/chart/marker_shapes.h"

namespace {

using movrant::SensorDefinition;
using movrant::TextAlign;

const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

// A chart as the Y-t recorder sets it up, 430 x 386.
void Prepare(TDefDiagram& c) {
    c.resize(430, 386);
    c.SetColor(kNavy);
    c.SetXmax(10);
    c.SetYmax(5);
}

void CountPaints(TDefDiagram& c, int& count) {
    QObject::connect(&c, &TDefDiagram::OnPainted, [&c, &count](TDefDiagram* sender) {
        EXPECT_EQ(sender, &c);
        ++count;
    });
}

// The prepared chart with its paints counted.
class Chart : public ::testing::Test {
protected:
    TDefDiagram chart;
    int paints = 0;

    void SetUp() override {
        Prepare(chart);
        CountPaints(chart, paints);
    }

    QRgb Pixel(int x, int y) { return chart.GetCanvas().Image().pixel(x, y); }
    QImage Picture() { return chart.GetCanvas().Image().copy(); }
    // Pixels that are not the background colour.
    int DrawnPixels() {
        const QImage image = Picture();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != chart.Color().rgb();
        return n;
    }
};

TEST(DefDiagramDefaults, AsConstructed) {
    TDefDiagram chart;
    EXPECT_EQ(chart.size(), QSize(300, 200));
    EXPECT_EQ(chart.ColorGrid(), QColor(128, 128, 128));
    EXPECT_EQ(chart.ColorText(), QColor(0, 0, 0));
    EXPECT_EQ(chart.ColorPoint(), QColor(128, 0, 0));
    EXPECT_EQ(chart.ColorLine(), QColor(0, 128, 0));
    EXPECT_FALSE(chart.Sample());
    EXPECT_EQ(chart.CaptionX(), "X-Achse");
    EXPECT_EQ(chart.CaptionY(), "Y-Achse");
    EXPECT_EQ(chart.Caption(), "Titel");
    EXPECT_EQ(chart.DiaMode(), mdNormal);
    EXPECT_EQ(chart.DiaType(), ltXLINYLIN);
    EXPECT_EQ(chart.Xmin(), 0);
    EXPECT_EQ(chart.Xmax(), 100);
    EXPECT_EQ(chart.Xdiv(), 0);
    EXPECT_EQ(chart.Ymin(), 0);
    EXPECT_EQ(chart.Ymax(), 100);
    EXPECT_EQ(chart.Ydiv(), 0);
    EXPECT_EQ(chart.DefX(), SensorDefinition{});
    EXPECT_EQ(chart.GetCanvas().Font().family(), "ARIAL");
    // Before the first paint nothing has a position yet: a defined pixel.
    EXPECT_EQ(chart.XToPixel(5), 0);
    EXPECT_EQ(chart.YToPixel(5), 0);
}

TEST(DefDiagramDefaults, ArialResolvesToAMetricCompatibleFace) {
    TDefDiagram chart;
    const QFontInfo info(chart.GetCanvas().Font());
    EXPECT_EQ(info.family(), "Liberation Sans");
}

struct SetterCase {
    const char* name;
    std::function<void(TDefDiagram&)> set;
    int paints;
};

TEST(DefDiagramSetters, OnlyChangingSettersOfThePictureRepaint) {
    const SetterCase cases[] = {
        {"Color", [](TDefDiagram& c) { c.SetColor(Qt::black); }, 1},
        {"Color unchanged", [](TDefDiagram& c) { c.SetColor(kNavy); }, 0},
        {"ColorGrid", [](TDefDiagram& c) { c.SetColorGrid(Qt::red); }, 1},
        {"ColorText", [](TDefDiagram& c) { c.SetColorText(Qt::white); }, 1},
        {"Sample", [](TDefDiagram& c) { c.SetSample(true); }, 1},
        {"DiaMode", [](TDefDiagram& c) { c.SetDiaMode(md05); }, 1},
        {"DiaType", [](TDefDiagram& c) { c.SetDiaType(ltXLINYDEF); }, 1},
        {"DiaType unchanged", [](TDefDiagram& c) { c.SetDiaType(ltXLINYLIN); }, 0},
        {"Xmin", [](TDefDiagram& c) { c.SetXmin(1); }, 1},
        {"Xmax", [](TDefDiagram& c) { c.SetXmax(20); }, 1},
        {"Xmax unchanged", [](TDefDiagram& c) { c.SetXmax(10); }, 0},
        {"Xdiv", [](TDefDiagram& c) { c.SetXdiv(2); }, 1},
        {"Ymin", [](TDefDiagram& c) { c.SetYmin(-5); }, 1},
        {"Ymax", [](TDefDiagram& c) { c.SetYmax(10); }, 1},
        {"Ydiv", [](TDefDiagram& c) { c.SetYdiv(1); }, 1},
        {"Xmax to an invalid range still paints", [](TDefDiagram& c) { c.SetXmax(-1); }, 1},
        {"ColorPoint only stores", [](TDefDiagram& c) { c.SetColorPoint(kYellow); }, 0},
        {"ColorLine only stores", [](TDefDiagram& c) { c.SetColorLine(kYellow); }, 0},
        {"CaptionX only stores", [](TDefDiagram& c) { c.SetCaptionX("t in Sekunden"); }, 0},
        {"CaptionY only stores", [](TDefDiagram& c) { c.SetCaptionY("U in Volt"); }, 0},
        {"Caption only stores", [](TDefDiagram& c) { c.SetCaption("Y-t"); }, 0},
        {"SetDefX always", [](TDefDiagram& c) { c.SetDefX(c.DefX()); }, 1},
        {"SetDefY always", [](TDefDiagram& c) { c.SetDefY(c.DefY()); }, 1},
        {"Ymax, SetDefY, DiaType: three paints",
         [](TDefDiagram& c) {
             c.SetYmax(1000);
             c.SetDefY(movrant::chart_test::Thermometer());
             c.SetDiaType(ltXLINYDEF);
         },
         3},
    };
    for (const SetterCase& c : cases) {
        TDefDiagram fresh;
        Prepare(fresh);
        int count = 0;
        CountPaints(fresh, count);
        c.set(fresh);
        EXPECT_EQ(count, c.paints) << c.name;
    }
}

TEST_F(Chart, PaintMapsTheFiguresOfA430By386Chart) {
    chart.Paint();
    EXPECT_EQ(chart.Mapping().PlotWidth, 340);
    EXPECT_EQ(chart.Mapping().PlotHeight, 306);
    EXPECT_EQ(chart.XToPixel(5), 230);
    EXPECT_EQ(chart.YToPixel(2.5), 183);
}

TEST_F(Chart, ResizingRepaintsOnTheNewPlot) {
    chart.Paint();
    paints = 0;
    chart.resize(800, 500);
    chart.show();  // Qt delivers a hidden widget's resize when it is shown
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(chart.Mapping().PlotWidth, 710);
    EXPECT_EQ(chart.GetCanvas().Size(), QSize(800, 500));
}

TEST_F(Chart, DrawLineUsesTheColourSetLastWithoutItsEndPixel) {
    chart.Paint();
    chart.SetColorLine(kYellow);
    chart.DrawLine(0, 1, 10, 1);  // row 336 - 61 = 275, from column 60 to 400
    EXPECT_EQ(Pixel(60, 275), kYellow.rgb());
    EXPECT_EQ(Pixel(399, 275), kYellow.rgb());
    EXPECT_NE(Pixel(400, 275), kYellow.rgb());
    EXPECT_EQ(chart.GetCanvas().PenColor(), kYellow);
}

TEST_F(Chart, DrawPointDrawsTheDiamondInColorPoint) {
    chart.Paint();
    chart.SetColorPoint(kYellow);
    chart.DrawPoint(5, 2.5);  // pixel (230, 183)
    for (const QPoint corner : {QPoint(230, 179), QPoint(234, 183), QPoint(230, 187), QPoint(226, 183)})
        EXPECT_EQ(Pixel(corner.x(), corner.y()), kYellow.rgb()) << corner.x() << "," << corner.y();
    EXPECT_EQ(Pixel(232, 181), kYellow.rgb());  // on the upper right edge
    EXPECT_NE(Pixel(230, 183), kYellow.rgb());  // the centre stays free
}

TEST_F(Chart, ExclusiveOrMarkerErasesItselfAndLeavesTheTraceAlone) {
    chart.Paint();
    chart.SetColorPoint(kYellow);
    chart.SetColorLine(QColor(0, 255, 0));
    chart.DrawLine(0, 0, 10, 5);
    const QImage before = Picture();
    // The X-Y recorder's tick: cursor in XOR, erased by drawing it again.
    movrant::ChartCanvas& canvas = chart.GetCanvas();
    canvas.SetPenMode(movrant::PenMode::Xor);
    chart.DrawPoint(5, 2.5);  // on the trace
    EXPECT_NE(Picture(), before);
    chart.DrawPoint(5, 2.5);
    canvas.SetPenMode(movrant::PenMode::Copy);
    EXPECT_EQ(Picture(), before);
}

TEST_F(Chart, EveryMarkerShapeDrawsAndErasesInExclusiveOr) {
    struct ShapeCase {
        int shape;
        QPoint on;   // a pixel of the shape, relative to the centre
        QPoint off;  // a pixel it leaves
    };
    const ShapeCase cases[] = {
        {movrant::kMarkerDiagonalCross, {-4, -4}, {0, -4}}, {movrant::kMarkerDiamond, {0, -4}, {-4, -4}},
        {movrant::kMarkerSquare, {-4, -4}, {0, 0}},         {movrant::kMarkerTriangle, {0, -4}, {-4, -4}},
        {movrant::kMarkerPixel, {0, 0}, {1, 1}},            {movrant::kMarkerUprightCross, {-4, 0}, {-4, -4}},
        {movrant::kMarkerCircle, {0, -4}, {-4, -4}},
    };
    chart.Paint();
    movrant::ChartCanvas& canvas = chart.GetCanvas();
    canvas.SetPenColor(kYellow);
    canvas.SetPenMode(movrant::PenMode::Xor);
    const QImage before = Picture();
    const QPoint centre(230, 183);
    for (const ShapeCase& c : cases) {
        movrant::DrawMarkerShapes(canvas, c.shape, 4, centre.x(), centre.y());
        const QPoint on = centre + c.on, off = centre + c.off;
        EXPECT_NE(Pixel(on.x(), on.y()), before.pixel(on)) << c.shape;
        EXPECT_EQ(Pixel(off.x(), off.y()), before.pixel(off)) << c.shape;
        movrant::DrawMarkerShapes(canvas, c.shape, 4, centre.x(), centre.y());
        EXPECT_EQ(Picture(), before) << c.shape;
    }
}

TEST_F(Chart, OwnerFindsTheCanvasStateInOnPainted) {
    struct Seen {
        QColor pen, brush, font;
        TextAlign align;
        movrant::PenMode mode;
    } seen{};
    QObject::connect(&chart, &TDefDiagram::OnPainted, [&seen](TDefDiagram* c) {
        movrant::ChartCanvas& canvas = c->GetCanvas();
        seen = {canvas.PenColor(), canvas.BrushColor(), canvas.FontColor(), canvas.GetTextAlign(), canvas.GetPenMode()};
    });
    chart.SetColorText(QColor(192, 192, 192));
    EXPECT_EQ(seen.pen, chart.ColorGrid());
    EXPECT_EQ(seen.brush, kNavy);
    EXPECT_EQ(seen.font, QColor(192, 192, 192));
    EXPECT_EQ(seen.align, TextAlign::BottomCenter);
    EXPECT_EQ(seen.mode, movrant::PenMode::Copy);
    chart.SetDiaMode(md05);
    EXPECT_EQ(seen.align, TextAlign::BottomRight);
    chart.SetSample(true);
    EXPECT_EQ(seen.pen, chart.ColorPoint());
    chart.SetXmax(-1);  // no axes: the fresh state of a paint
    EXPECT_EQ(seen.align, TextAlign::TopLeft);
}

TEST_F(Chart, InvalidRangesShowTheBackgroundAndKeepTheScale) {
    chart.SetXmax(100);
    chart.SetYmax(100);  // the sample from (10, 10) to (25, 25) lies inside
    EXPECT_GT(DrawnPixels(), 1000);
    chart.SetXmax(-1);
    EXPECT_EQ(DrawnPixels(), 0);
    EXPECT_EQ(chart.XToPixel(50), 230);  // the last valid scale still maps
    chart.SetSample(true);
    EXPECT_GT(DrawnPixels(), 15);  // the sample shows on the bare background
}

TEST_F(Chart, LogTypeNeedsBothMinimaPositive) {
    chart.SetXmin(0);
    chart.SetYmin(1);
    chart.SetDiaType(ltXLINYLOG);  // the linear X axis starts at 0
    EXPECT_EQ(DrawnPixels(), 0);
    chart.SetXmin(1);
    EXPECT_GT(DrawnPixels(), 1000);
}

TEST_F(Chart, DefinitionAxisIgnoresTheValueRange) {
    chart.SetYmax(1000);
    chart.SetDefY(movrant::chart_test::Thermometer());
    chart.SetDiaType(ltXLINYDEF);
    const int row = chart.YToPixel(128);
    chart.SetYmax(50);
    EXPECT_EQ(chart.YToPixel(128), row);
    chart.SetYmin(-20);
    EXPECT_EQ(chart.YToPixel(128), row);
    chart.SetYmin(60);  // Ymax <= Ymin: the axes vanish
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(Chart, DataDrawnInOnPaintedSurvivesTheRepaint) {
    QObject::connect(&chart, &TDefDiagram::OnPainted, [](TDefDiagram* c) {
        c->SetColorLine(kYellow);
        c->DrawLine(0, 0, 10, 5);
    });
    chart.SetColorGrid(QColor(128, 128, 128).darker());
    EXPECT_EQ(Pixel(60, 336), kYellow.rgb());
    // What is drawn outside OnPainted is gone after the next paint.
    chart.DrawLine(0, 5, 10, 0);
    EXPECT_EQ(Pixel(60, 30), kYellow.rgb());
    chart.Paint();
    EXPECT_NE(Pixel(60, 30), kYellow.rgb());
}

TEST_F(Chart, InvalidateRepaintsInTheNextPaintCycle) {
    chart.Paint();
    paints = 0;
    chart.Invalidate();
    EXPECT_EQ(paints, 0);
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(shown, Picture());  // the screen shows the canvas
    chart.grab();
    EXPECT_EQ(paints, 1);  // a plain paint cycle only copies
}

}  // namespace

namespace {

TEST_F(Chart, CaptionKeepsAPlainFontWhateverTheCanvasFont) {
    chart.SetDiaMode(md05);  // caption alone in the top-left corner
    const QRect captionCorner(0, 0, 50, 30), labels(0, 40, 55, 300);
    const QImage plain = Picture();
    QFont bold = chart.GetCanvas().Font();
    bold.setBold(true);
    bold.setItalic(true);
    chart.GetCanvas().SetFont(bold);
    chart.Paint();
    const QImage withBold = Picture();
    EXPECT_EQ(withBold.copy(captionCorner), plain.copy(captionCorner));
    EXPECT_NE(withBold.copy(labels), plain.copy(labels));  // the tick labels did change
}

TEST(DefDiagramSize, AChartWithoutPixelsPaintsAndDraws) {
    TDefDiagram chart;
    int paints = 0;
    CountPaints(chart, paints);
    chart.resize(0, 0);
    chart.Paint();
    chart.DrawLine(0, 0, 100, 100);
    chart.DrawPoint(50, 50);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(chart.GetCanvas().Image().isNull());
    chart.resize(40, 20);  // smaller than the margins: the plot turns inside out
    chart.Paint();
    chart.DrawLine(0, 0, 100, 100);
    EXPECT_EQ(chart.Mapping().PlotWidth, 40 - 60 - 30);
    EXPECT_EQ(paints, 2);
}

}  // namespace

namespace {

// Counts the paint events a widget receives.
class PaintEventCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST_F(Chart, DrawingOnAShownChartReachesTheScreenEachCycle) {
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    PaintEventCounter counter;
    chart.installEventFilter(&counter);
    paints = 0;
    for (int cycle = 1; cycle <= 2; ++cycle) {
        chart.DrawLine(0, cycle, 10, cycle);
        chart.DrawLine(0, 0, 10, 5);  // one copy for both lines
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.count >= cycle; }, 2000)) << cycle;
        QTest::qWait(20);  // nothing more should follow
        EXPECT_EQ(counter.count, cycle);
    }
    EXPECT_EQ(paints, 0);  // copies only, no repaint of the chart
}

int CountPixels(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
    return n;
}

// Pixels of neither colour: with a navy background and a gray grid, the
// labels and captions with their smoothed edges.
int OtherPixels(const QImage& image, const QColor& background, const QColor& grid) {
    return image.width() * image.height() - CountPixels(image, background) - CountPixels(image, grid);
}

// "Keine" from the colour picker reaches the chart as an invalid colour: the
// grid, the texts, a line or a marker of none leave the picture as it is, in
// copy and in exclusive-or mode alike.
TEST_F(Chart, ColoursOfNoneDrawNothing) {
    const QColor kGray(128, 128, 128);
    chart.SetColorGrid(kGray);
    chart.SetColorText(Qt::white);
    ASSERT_GT(CountPixels(Picture(), kGray), 300);
    ASSERT_GT(OtherPixels(Picture(), kNavy, kGray), 300);

    chart.SetColorGrid(QColor());
    EXPECT_FALSE(chart.ColorGrid().isValid());
    EXPECT_EQ(CountPixels(Picture(), kGray), 0) << "grid lines drawn";
    EXPECT_GT(OtherPixels(Picture(), kNavy, kGray), 300) << "the labels went with the grid";

    chart.SetColorGrid(kGray);
    chart.SetColorText(QColor());
    EXPECT_EQ(OtherPixels(Picture(), kNavy, kGray), 0) << "labels drawn";
    EXPECT_GT(CountPixels(Picture(), kGray), 300) << "the grid went with the labels";

    chart.SetColorLine(QColor());
    chart.SetColorPoint(QColor());
    for (const movrant::PenMode mode : {movrant::PenMode::Copy, movrant::PenMode::Xor}) {
        chart.GetCanvas().SetPenMode(mode);
        const QImage before = Picture();
        chart.DrawLine(0, 0, 10, 5);
        chart.DrawPoint(5, 2.5);
        chart.GetCanvas().Ellipse(200, 150, 240, 190);
        EXPECT_EQ(Picture(), before) << static_cast<int>(mode);
    }
    chart.GetCanvas().SetPenMode(movrant::PenMode::Copy);
    const QImage bare = Picture();
    chart.SetSample(true);
    EXPECT_EQ(Picture(), bare) << "the sample of none";
}

// A background of none is the page's own: the chart takes its palette's
// window colour, also when the desktop changes it later.
TEST_F(Chart, BackgroundOfNoneIsThePagesAndFollowsItsPalette) {
    QWidget page;
    page.resize(450, 400);
    chart.setParent(&page);
    chart.SetColor(QColor());
    EXPECT_FALSE(chart.Color().isValid());
    EXPECT_EQ(Pixel(1, 1), page.palette().color(QPalette::Window).rgb());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QPalette changed = page.palette();
    const QColor kOther(0x3C, 0x5A, 0x78);
    changed.setColor(QPalette::Window, kOther);
    paints = 0;
    page.setPalette(changed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 2000));
    EXPECT_EQ(Pixel(1, 1), kOther.rgb());
    // A colour of its own does not follow the page.
    chart.SetColor(kNavy);
    changed.setColor(QPalette::Window, QColor(0x11, 0x22, 0x33));
    page.setPalette(changed);
    QApplication::processEvents();
    EXPECT_EQ(Pixel(1, 1), kNavy.rgb());
    chart.setParent(nullptr);
}

}  // namespace

