// The whole picture of the chart for every axis combination, as the Y-t
// recorder colours it, with a trace and markers drawn through OnPainted,
// compared with stored pictures (support/golden_picture.h).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "definitions/definition_reader.h"
#include "support/golden_picture.h"
#include "test_definitions.h"
#include "text_boxes.h"
#include "ui/chart/def_diagram.h"

namespace {

using movrant::chart_test::TextBox;

struct Scene {
    const char* name;
    TDiaType type;
    TDiaMode mode;
    movrant::ChartRanges ranges;
};

const Scene kScenes[] = {
    {"ltXLINYLIN", ltXLINYLIN, mdNormal, {0, 10, 0, 0, 5, 0}},
    {"ltXLINYLIN_md05", ltXLINYLIN, md05, {0, 10, 0, 0, 5, 0}},
    {"ltXLINYLOG", ltXLINYLOG, mdNormal, {1, 11, 1, 2, 200, 0}},
    {"ltXLOGYLIN", ltXLOGYLIN, mdNormal, {1, 1000, 0, 1, 5, 0.5}},
    {"ltXLOGYLOG", ltXLOGYLOG, mdNormal, {1, 1000, 0, 2, 200, 0}},
    {"ltXLINYDEF", ltXLINYDEF, mdNormal, {0, 10, 0, 0, 1000, 0}},
    {"ltXLOGYDEF", ltXLOGYDEF, mdNormal, {1, 1000, 0, 1, 1000, 0}},
    {"ltXDEFYLIN", ltXDEFYLIN, mdNormal, {0, 1000, 0, 0, 5, 0}},
    {"ltXDEFYLOG", ltXDEFYLOG, mdNormal, {1, 1000, 0, 2, 200, 0}},
    {"ltXDEFYDEF", ltXDEFYDEF, mdNormal, {0, 1000, 0, 0, 1000, 0}},
};

// The value at fraction u of an axis of the given kind.
double AxisValue(movrant::AxisKind kind, double min, double max, double u) {
    switch (kind) {
        case movrant::AxisKind::Lin: return min + u * (max - min);
        case movrant::AxisKind::Log: return min * std::pow(max / min, u);
        case movrant::AxisKind::Def: return 255 * u;  // a raw reading
    }
    return 0;
}

// The Y-t page's chart in the program's window (its own font) at the
// designed client size, 438 x 463, and at 900 x 650.
constexpr QSize kYtChartAtDesignedSize(434, 376);
constexpr QSize kYtChartAt900x650(896, 563);

// A swinging trace across the plot with a marker on every tenth point.
void DrawTrace(TDefDiagram& chart) {
    constexpr int kPoints = 60;
    const auto x = [&](int i) {
        return AxisValue(movrant::XAxisKind(chart.DiaType()), chart.Xmin(), chart.Xmax(), double(i) / kPoints);
    };
    const auto y = [&](int i) {
        const double u = 0.5 + 0.4 * std::sin(3 * 3.14159265358979 * i / kPoints);
        return AxisValue(movrant::YAxisKind(chart.DiaType()), chart.Ymin(), chart.Ymax(), u);
    };
    for (int i = 1; i <= kPoints; ++i) chart.DrawLine(x(i - 1), y(i - 1), x(i), y(i));
    for (int i = 0; i <= kPoints; i += 10) chart.DrawPoint(x(i), y(i));
}

// The chart as the Y-t recorder colours it, with the trace drawn on every paint.
void SetUpLikeTheYtPage(TDefDiagram& chart, QSize size) {
    chart.resize(size);
    chart.SetColor(QColor(0, 0, 128));
    chart.SetColorGrid(QColor(128, 128, 128));
    chart.SetColorText(QColor(192, 192, 192));
    chart.SetColorLine(QColor(255, 255, 0));
    chart.SetColorPoint(QColor(255, 0, 0));
    chart.SetCaptionX("t in Sekunden");
    chart.SetCaptionY("U in Volt");
    QObject::connect(&chart, &TDefDiagram::OnPainted, [](TDefDiagram* c) { DrawTrace(*c); });
}

QImage Render(const Scene& scene, QSize size = QSize(430, 386),
              const movrant::SensorDefinition& defY = movrant::chart_test::Thermometer()) {
    TDefDiagram chart;
    SetUpLikeTheYtPage(chart, size);
    chart.SetDefX(movrant::chart_test::Barometer());
    chart.SetDefY(defY);
    // Widen first so that no step passes through an invalid combination.
    chart.SetXmax(1e9);
    chart.SetYmax(1e9);
    chart.SetXmin(scene.ranges.Xmin);
    chart.SetYmin(scene.ranges.Ymin);
    chart.SetXmax(scene.ranges.Xmax);
    chart.SetYmax(scene.ranges.Ymax);
    chart.SetXdiv(scene.ranges.Xdiv);
    chart.SetYdiv(scene.ranges.Ydiv);
    chart.SetDiaMode(scene.mode);
    chart.SetDiaType(scene.type);
    chart.Paint();  // also for ltXLINYLIN, which is already the type
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares with the stored picture `name`, or stores it when asked to.
void ExpectLooksAsStored(const QImage& image, const QString& name) {
    movrant::test::ExpectLooksAsStored(image, QStringLiteral("chart"), name);
}

TEST(ChartGolden, EveryAxisCombinationLooksAsStored) {
    for (const Scene& scene : kScenes) ExpectLooksAsStored(Render(scene), QString::fromLatin1(scene.name));
}

// The Y caption's box lies inside the chart and meets no other text.
void ExpectCaptionClear(const TDefDiagram& chart, const std::vector<TextBox>& boxes, const QString& caption) {
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const TextBox& b) { return b.text == caption; });
    ASSERT_NE(found, boxes.end()) << caption.toStdString();
    EXPECT_TRUE(chart.rect().contains(found->box)) << caption.toStdString();
    for (const TextBox& other : boxes) {
        if (&other == &*found) continue;
        EXPECT_FALSE(found->box.intersects(other.box))
            << caption.toStdString() << " meets " << other.text.toStdString();
    }
}

// Axis texts of a chart set up like `chart`, drawn with its font.
std::vector<TextBox> TextBoxesOf(TDefDiagram& chart) {
    movrant::ChartMapping mapping;
    movrant::SetPlotRect(mapping, chart.width(), chart.height());
    const movrant::ChartRanges ranges{chart.Xmin(), chart.Xmax(), chart.Xdiv(), chart.Ymin(), chart.Ymax(), chart.Ydiv()};
    EXPECT_TRUE(movrant::AdoptValidRanges(mapping, ranges, chart.DiaType()));
    const movrant::AxesScene scene{mapping,          chart.DiaType(), chart.DiaMode(), chart.CaptionX(),
                                   chart.CaptionY(), chart.DefX(),    chart.DefY()};
    return movrant::chart_test::AxisTextBoxes(chart.GetCanvas().Font(), scene);
}

// Every example definition on a DEF Y axis: its caption (quantity and unit)
// is wider than the margin left of the plot, so it runs from the chart's
// left edge in the line above the plot, whole, clear of the top label.
TEST(ChartGolden, ExampleDefinitionsOnADefYAxis) {
    const struct {
        const char* file;
        const char* caption;
    } examples[] = {{"NTC-Temperatur.def", "Temperatur/\u00B0C"},
                    {"Luftfeuchte.def", "rel. Luftfeuchte/%"},
                    {"Lichtsensor-LDR.def", "Beleuchtungsst\u00E4rke/lx"},
                    {"Spannungsteiler-10V.def", "Spannung/V"}};
    const Scene scene{"", ltXLINYDEF, mdNormal, {0, 10, 0, 0, 1000, 0}};
    for (const auto& e : examples) {
        movrant::SensorDefinition def{};
        const std::string path = std::string(MOVRANT_SOURCE_DIR "/examples/") + e.file;
        ASSERT_TRUE(movrant::ReadDefinitionFile(path, def).Loaded()) << path;
        const QString name = QStringLiteral("def_%1").arg(QString::fromLatin1(e.file).section('.', 0, 0));
        ExpectLooksAsStored(Render(scene, QSize(430, 386), def), name);

        TDefDiagram chart;
        chart.resize(430, 386);
        chart.SetYmax(1000);
        chart.SetDefY(def);
        chart.SetDiaType(ltXLINYDEF);
        ExpectCaptionClear(chart, TextBoxesOf(chart), QString::fromUtf8(e.caption));
    }
}

// The Y-t page's chart as the window shows it at its designed size and at
// 900 x 650: "U in Volt" keeps a gap to the labels at every height.
TEST(ChartGolden, YtPageAxisAtTwoWindowSizes) {
    const Scene scene{"", ltXLINYLIN, mdNormal, {0, 10, 0, 0, 5, 0}};
    for (const QSize size : {kYtChartAtDesignedSize, kYtChartAt900x650}) {
        ExpectLooksAsStored(Render(scene, size), QStringLiteral("yt_page_%1x%2").arg(size.width()).arg(size.height()));
        TDefDiagram chart;
        SetUpLikeTheYtPage(chart, size);
        chart.SetXmax(10);
        chart.SetYmax(5);
        ExpectCaptionClear(chart, TextBoxesOf(chart), QStringLiteral("U in Volt"));
    }
}

// 0 to 0.1 in tenths of the range: one decimal would print 0.0 and 0.1 over
// and over, so the axis shows two ("0.00" ... "0.10"), and the wider labels
// push the caption further left.
TEST(ChartGolden, AxisFromZeroToOneTenthTellsItsTicksApart) {
    const Scene scene{"", ltXLINYLIN, mdNormal, {0, 10, 0, 0, 0.1, 0}};
    ExpectLooksAsStored(Render(scene), QStringLiteral("ylin_0_to_0.1"));
    TDefDiagram chart;
    SetUpLikeTheYtPage(chart, QSize(430, 386));
    chart.SetXmax(10);
    chart.SetYmax(0.1);
    const std::vector<TextBox> boxes = TextBoxesOf(chart);
    ExpectCaptionClear(chart, boxes, QStringLiteral("U in Volt"));
    std::vector<QString> yLabels;
    for (const TextBox& b : boxes)
        if (b.box.right() < movrant::kMarginLeft && !b.turned) yLabels.push_back(b.text);
    ASSERT_EQ(yLabels.size(), 11u);
    EXPECT_EQ(yLabels.front(), "0.00");
    EXPECT_EQ(yLabels.back(), "0.10");
    std::sort(yLabels.begin(), yLabels.end());
    EXPECT_EQ(std::adjacent_find(yLabels.begin(), yLabels.end()), yLabels.end());
}

}  // namespace
