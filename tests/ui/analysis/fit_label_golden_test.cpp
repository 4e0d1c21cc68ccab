// A fitted curve with its label box and two cursors over a chart coloured as
// the Y-t page colours it, compared with a stored picture (see
// support/golden_picture.h; MOVRANT_UPDATE_CHART_GOLDENS writes a new one).
#include <gtest/gtest.h>

#include <QImage>

#include "analysis/fit_text.h"
#include "support/golden_picture.h"
#include "ui/analysis/cursor_layer.h"
#include "ui/chart/def_diagram.h"
#include "ui/recorders/recorder_controls.h"

namespace movrant::ui {
namespace {

class NoRecords final : public CursorSource {
public:
    bool CrossHairs() const override { return false; }
    bool Analyses() const override { return true; }
    bool Recording() const override { return false; }
    PageRecords Records() const override { return {}; }
};

TEST(FitLabelGolden, ExponentialCurveWithLabelAndCursors) {
    TDefDiagram chart;
    chart.resize(434, 376);  // the Y-t page's chart at the window's designed size
    movrant::ui::StyleRecorderChart(chart, QStringLiteral("t in Sekunden"), QStringLiteral("U in Volt"));
    chart.SetXmax(1);
    chart.SetYmax(5);
    chart.Paint();
    NoRecords source;
    CursorLayer layer(&chart, source);

    analysis::FitResult fit;
    fit.model = analysis::FitModel::kExponential;
    fit.parameters = {3.9216, 0.39216, 2.5003};
    fit.errors = {0.0123, 0.0081, 0.0214};
    fit.r2 = 0.99871;
    fit.n = 41;
    CursorLayer::Curve curve;
    curve.colour = QColor(255, 255, 0);
    for (int i = 0; i <= 80; ++i) {
        const double t = 0.1 + 0.01 * i;
        curve.points.emplace_back(t, fit.ValueAt(t));
    }
    for (const std::string& line : analysis::FitLabelLines(fit, ',')) curve.label << QString::fromStdString(line);
    layer.ShowCurve(curve);
    layer.PlaceCursor(0, QPointF(0.1, 0));
    layer.PlaceCursor(1, QPointF(0.9, 0));

    const QImage picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::ExpectLooksAsStored(picture, QStringLiteral("analysis"), QStringLiteral("fit_label"));
}

}  // namespace
}  // namespace movrant::ui
