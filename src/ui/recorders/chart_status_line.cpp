/*
 * Keeps a rich-text label as a child of the chart, over the strip above the plot. Place runs once
 * on construction and again after every chart paint, so the label follows the chart's plot margins
 * and font. Show builds a plain copy of the text for Shown() and a coloured copy for display.
 * Place re-applies the last pieces so their default colours follow the chart's text colour.
 */
#include "ui/recorders/chart_status_line.h"

#include <QPalette>
#include <QStringList>

#include "ui/chart/def_diagram.h"

namespace movrant::ui {
namespace {

const QString kGap = QStringLiteral("   ");

}  // namespace

ChartStatusLine::ChartStatusLine(TDefDiagram* chart) : QLabel(chart), chart_(chart) {
    setObjectName(QStringLiteral("StatusLine"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::RichText);
    connect(chart, &TDefDiagram::OnPainted, this, [this](TDefDiagram*) { Place(); });
    Place();
}

void ChartStatusLine::Show(const QList<Piece>& pieces) {
    pieces_ = pieces;
    QStringList plain;
    QStringList rich;
    for (const Piece& piece : pieces) {
        plain << piece.text;
        QColor colour = piece.colour.isValid() ? piece.colour : chart_->ColorText();
        // The colour is chosen in order: the piece's own colour, then the chart's text colour,
        // then the palette's window-text colour.
        if (!colour.isValid()) colour = chart_->palette().color(QPalette::WindowText);
        rich << QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(colour.name(), piece.text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    shown_ = plain.join(kGap);
    // The three non-breaking spaces in the displayed text match the three blanks of kGap in the
    // plain text.
    setText(rich.join(QStringLiteral("&nbsp;&nbsp;&nbsp;")));
}

void ChartStatusLine::Place() {
    const movrant::ChartMapping& m = chart_->Mapping();
    // Before the first paint the mapping is empty: nothing to place against.
    if (m.PlotTop <= 0) return;
    setFont(chart_->GetCanvas().Font());
    // The label spans from the window top to the top of the plot, across the plot's width, with a
    // negative width clamped to zero.
    setGeometry(m.PlotLeft, 0, std::max(0, m.PlotWidth), m.PlotTop);
    // The chart's text colour may have changed: the pieces follow it.
    if (!pieces_.isEmpty()) Show(pieces_);
}

}  // namespace movrant::ui
