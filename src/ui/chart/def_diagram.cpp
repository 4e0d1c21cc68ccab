#include "ui/chart/def_diagram.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "ui/chart/chart_axes.h"
#include "ui/chart/marker_shapes.h"

namespace {

// "ARIAL" as the chart asks for it; fontconfig resolves it to the
// metric-compatible Liberation Sans on Linux. 11 pixels is the toolkit's
// default 8 points at 96 dpi: the fixed pixel margins are laid out for it.
QFont ChartFont(double scale = 1.0) {
    QFont font(QStringLiteral("ARIAL"));
    font.setPixelSize(static_cast<int>(std::lround(11 * scale)));
    return font;
}

}  // namespace

TDefDiagram::TDefDiagram(QWidget* parent)
    : QWidget(parent), m_color(QGuiApplication::palette().color(QPalette::Base)) {
    // The canvas covers every pixel; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(300, 200);
    m_canvas.SetFont(ChartFont());
}

template <typename T>
void TDefDiagram::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Paint();
}

void TDefDiagram::SetColor(const QColor& colour) { Change(m_color, colour); }
void TDefDiagram::SetColorGrid(const QColor& colour) { Change(m_colorGrid, colour); }
void TDefDiagram::SetColorText(const QColor& colour) { Change(m_colorText, colour); }
void TDefDiagram::SetSample(bool sample) { Change(m_sample, sample); }
void TDefDiagram::SetDiaMode(TDiaMode mode) { Change(m_diaMode, mode); }
void TDefDiagram::SetDiaType(TDiaType type) { Change(m_diaType, type); }
void TDefDiagram::SetXmin(double value) { Change(m_ranges.Xmin, value); }
void TDefDiagram::SetXmax(double value) { Change(m_ranges.Xmax, value); }
void TDefDiagram::SetXdiv(double value) { Change(m_ranges.Xdiv, value); }
void TDefDiagram::SetYmin(double value) { Change(m_ranges.Ymin, value); }
void TDefDiagram::SetYmax(double value) { Change(m_ranges.Ymax, value); }
void TDefDiagram::SetYdiv(double value) { Change(m_ranges.Ydiv, value); }

void TDefDiagram::SetDefX(const movrant::SensorDefinition& definition) {
    m_defX = definition;
    Paint();
}

void TDefDiagram::SetDefY(const movrant::SensorDefinition& definition) {
    m_defY = definition;
    Paint();
}

int TDefDiagram::XToPixel(double x) const {
    return movrant::XToPixel(m_mapping, movrant::XAxisKind(m_diaType), m_defX.PositionTable, x);
}

int TDefDiagram::YToPixel(double y) const {
    return movrant::YToPixel(m_mapping, movrant::YAxisKind(m_diaType), m_defY.PositionTable, y);
}

void TDefDiagram::SetScale(double scale) {
    if (scale == m_scale) return;
    m_scale = scale;
    m_tracePenWidth = std::max(1, static_cast<int>(std::lround(scale)));
    m_canvas.SetFont(ChartFont(scale));
    Paint();
}

void TDefDiagram::DrawLine(double x1, double y1, double x2, double y2) {
    m_canvas.SetPenColor(m_colorLine);
    const int px1 = XToPixel(x1), py1 = YToPixel(y1), px2 = XToPixel(x2), py2 = YToPixel(y2);
    // A wider pen is the line laid side by side, a square of offsets; in
    // exclusive-or the copies would cancel each other, so that stays thin.
    const int width = m_canvas.GetPenMode() == movrant::PenMode::Copy ? m_tracePenWidth : 1;
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx) m_canvas.Segment(px1 + dx, py1 + dy, px2 + dx, py2 + dy);
    ScheduleBlit(SegmentArea(px1, py1, px2, py2));
}

QRect TDefDiagram::SegmentArea(int x1, int y1, int x2, int y2) const {
    // Every pixel between the two points, both end rows and columns included
    // (a rise of a single pixel still covers its two rows), widened by what
    // the pen lays beside its centre line. The points are held just outside
    // the picture first, so that far-off ones cannot overflow the rectangle.
    const int reach = m_canvas.PenWidth() / 2 + m_tracePenWidth - 1;
    x1 = std::clamp(x1, -1, width());
    x2 = std::clamp(x2, -1, width());
    y1 = std::clamp(y1, -1, height());
    y2 = std::clamp(y2, -1, height());
    return QRect(QPoint(std::min(x1, x2) - reach, std::min(y1, y2) - reach),
                 QPoint(std::max(x1, x2) + reach, std::max(y1, y2) + reach));
}

void TDefDiagram::DrawPoint(double x, double y) {
    m_canvas.SetPenColor(m_colorPoint);
    DrawMarker(XToPixel(x), YToPixel(y));
}

void TDefDiagram::DrawMarker(int px, int py) {
    movrant::DrawMarkerShapes(m_canvas, MarkerShapes, MarkerSize, px, py);
    ScheduleBlit(QRect(px - MarkerSize, py - MarkerSize, 2 * MarkerSize + 1, 2 * MarkerSize + 1));
}

void TDefDiagram::Paint() {
    m_canvas.Resize(size());
    movrant::SetPlotRect(m_mapping, width(), height(), m_scale);
    // Each paint starts from a fresh device state: text alignment top-left.
    // Pen mode and font are the canvas's and stay as they were.
    m_canvas.SetTextAlign(movrant::TextAlign::TopLeft);
    m_canvas.SetBrushColor(BackgroundColour());
    m_canvas.Fill();
    m_canvas.SetPenColor(m_colorGrid);
    m_canvas.SetFontColor(m_colorText);
    if (movrant::AdoptValidRanges(m_mapping, m_ranges, m_diaType)) {
        const movrant::AxesScene scene{m_mapping, m_diaType, m_diaMode, m_captionX, m_captionY, m_defX, m_defY};
        movrant::DrawAxes(m_canvas, scene);
    }
    if (m_sample) {
        DrawLine(10, 10, 25, 25);
        DrawPoint(25, 25);
    }
    m_paintPending = false;
    ScheduleBlit();
    emit OnPainted(this);
}

QColor TDefDiagram::BackgroundColour() const {
    return m_color.isValid() ? m_color : palette().color(backgroundRole());
}

void TDefDiagram::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A chart without a colour of its own shows the page's, whatever the
    // desktop makes of it.
    if (event->type() == QEvent::PaletteChange && !m_color.isValid()) Invalidate();
}

void TDefDiagram::Invalidate() {
    m_paintPending = true;
    update();
}

void TDefDiagram::ScheduleBlit() {
    // One update() per paint cycle: Qt's dirty-region bookkeeping would
    // otherwise cost more than drawing a short segment. Inside paintEvent
    // the copy follows anyway.
    if (m_blitPending || m_inPaintEvent) return;
    m_blitPending = true;
    update();
}

void TDefDiagram::ScheduleBlit(const QRect& area) {
    // A cursor that moves every 10 ms must not cost a copy of the whole
    // picture: a few small areas go to the screen as they are. Many of them
    // in one cycle (a trace drawn outside a paint) become one whole copy.
    if (m_blitPending || m_inPaintEvent) return;
    if (++m_partialBlits > kMaxPartialBlits) {
        ScheduleBlit();
        return;
    }
    update(area);
}

void TDefDiagram::paintEvent(QPaintEvent* event) {
    m_inPaintEvent = true;
    if (m_paintPending || m_canvas.Size() != size()) Paint();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_canvas.Image(), event->rect());
    m_blitPending = false;
    m_partialBlits = 0;
    m_inPaintEvent = false;
}

void TDefDiagram::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_canvas.Size() != size()) Paint();
}
