// The whole picture of the chart for every axis combination, as the Y-t
// recorder colours it, with a trace and markers drawn through OnPainted,
// compared with stored pictures. Text rendering differs slightly between
// FreeType versions, so a pixel counts as different only beyond a channel
// tolerance, and a few such pixels are allowed; a missing or moved grid line
// (300 pixels or more) is not.
//
// Every run leaves the pictures in /tmp/chart_<type>.png for a look; with
// MOVRANT_UPDATE_CHART_GOLDENS set it writes them as the new references.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "test_definitions.h"
#include "ui/chart/def_diagram.h"

namespace {

constexpr int kChannelTolerance = 64;
constexpr int kAllowedDifferentPixels = 150;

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

QImage Render(const Scene& scene) {
    TDefDiagram chart;
    chart.resize(430, 386);
    chart.SetColor(QColor(0, 0, 128));
    chart.SetColorGrid(QColor(128, 128, 128));
    chart.SetColorText(QColor(192, 192, 192));
    chart.SetColorLine(QColor(255, 255, 0));
    chart.SetColorPoint(QColor(255, 0, 0));
    chart.SetCaptionX("t in Sekunden");
    chart.SetCaptionY("U in Volt");
    chart.SetDefX(movrant::chart_test::Barometer());
    chart.SetDefY(movrant::chart_test::Thermometer());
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
    QObject::connect(&chart, &TDefDiagram::OnPainted, [](TDefDiagram* c) { DrawTrace(*c); });
    chart.SetDiaType(scene.type);
    chart.Paint();  // also for ltXLINYLIN, which is already the type
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(ChartGolden, EveryAxisCombinationLooksAsStored) {
    const bool update = std::getenv("MOVRANT_UPDATE_CHART_GOLDENS") != nullptr;
    for (const Scene& scene : kScenes) {
        const QImage image = Render(scene);
        image.save(QStringLiteral("/tmp/chart_%1.png").arg(scene.name));
        const QString golden = QStringLiteral(MOVRANT_TEST_DATA "/chart/%1.png").arg(scene.name);
        if (update) {
            ASSERT_TRUE(image.save(golden)) << golden.toStdString();
            continue;
        }
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
        if (expected.size() != image.size()) {
            ADD_FAILURE() << scene.name << ": no stored picture of this size in " << golden.toStdString();
            continue;
        }
        QImage diff(image.size(), QImage::Format_RGB32);
        diff.fill(Qt::black);
        int different = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (ChannelDistance(image.pixel(x, y), expected.pixel(x, y)) > kChannelTolerance) {
                    ++different;
                    diff.setPixel(x, y, qRgb(255, 0, 255));
                }
        if (different > kAllowedDifferentPixels) diff.save(QStringLiteral("/tmp/chart_%1_diff.png").arg(scene.name));
        EXPECT_LE(different, kAllowedDifferentPixels) << scene.name << ": see /tmp/chart_" << scene.name << "_diff.png";
    }
}

}  // namespace
