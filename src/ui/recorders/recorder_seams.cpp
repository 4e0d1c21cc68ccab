/*
 * Connects a recorder chart to the recorders: segments and the X-Y cursor are drawn into it,
 * readings get their conversion scales, and exports get a decimal separator.
 */
#include "ui/recorders/recorder_seams.h"

#include <QLocale>

#include "ui/chart/def_diagram.h"
#include "ui/recorders/board_set_up.h"

namespace movrant::ui {

// The colour is looked up at every segment, not stored when the sweep starts.
void ChartSegmentSink::DrawSegment(int pen, double x1, double y1, double x2, double y2) {
    chart_->SetColorLine(penColor_(pen));
    chart_->DrawLine(x1, y1, x2, y2);
}

void ChartSegmentSink::ToggleCursor(rec::XyChartPoint point) {
    // Drawing the same point twice in exclusive-or removes it, so the same call shows and hides
    // the cursor.
    chart_->GetCanvas().SetPenMode(PenMode::Xor);
    chart_->DrawPoint(point.x, point.y);
    chart_->GetCanvas().SetPenMode(PenMode::Copy);
}

rec::InputScales RecorderEnvironment::Scales() const {
    rec::InputScales scales;
    scales.countsPerVolt = boardSetUp->Range().countsPerVolt;
    // Without a definitions callback the scales keep their default definitions.
    if (definitions) scales.definitions = definitions();
    return scales;
}

char ExportDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Spreadsheets read only these two; any other separator would make text.
    return point == QStringLiteral(",") ? ',' : '.';
}

}  // namespace movrant::ui
