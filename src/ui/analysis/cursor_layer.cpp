/*
 * Draws the two measuring cursors and a fitted curve over a recorder chart, and turns mouse
 * presses, drags and keys on the chart into cursor moves. The layer keeps each cursor as a point
 * in chart values and converts it to pixels through the chart's own XToPixel/YToPixel on every
 * paint, so a rescaled chart moves the lines with it. The chart's event filter feeds Press,
 * MouseMove and Key, which resolve a pixel to a chart point (snapping to a nearby record from the
 * source, otherwise inverting the chart mapping) and then go through MoveCursor. MoveCursor
 * repaints only the old and new strips and emits CursorsChanged.
 */
#include "ui/analysis/cursor_layer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart_model/chart_types.h"
#include "ui/chart/def_diagram.h"

namespace movrant::ui {
namespace {

// How near a click must come to a cursor to grab it.
constexpr int kGrabPixels = 5;
// How near a record must lie for a cursor to snap to it; further away (past
// the end of a running sweep) it stays where it was put.
constexpr int kSnapPixels = 8;
// The cursor's number beside its line, and the strip it repaints.
constexpr int kTagWidth = 14;
// The tag and the strip together give the width repainted to the right of a cursor line, so its
// number repaints with it.
constexpr int kStripReach = 2;
// Half the side of the square drawn round a cross-hair's centre.
constexpr int kCrossMark = 4;

// The value whose pixel is `pixel` on an axis the chart maps monotonically
// through `toPixel`, between `lo` and `hi`: found through the chart's own
// conversion, so that no second mapping can disagree with it.
template <typename ToPixel>
double ValueAtPixel(int pixel, double lo, double hi, ToPixel toPixel) {
    // Screen y usually falls as the value rises, so the bisection first finds out which way this
    // axis runs.
    const bool rising = toPixel(hi) >= toPixel(lo);
    // Sixty halvings narrow any double range far below one pixel. For example, with 0..10 mapped
    // linearly onto pixels 100..200, pixel 150 converges on 5.
    for (int i = 0; i < 60; ++i) {
        const double mid = lo + (hi - lo) / 2;
        const int at = toPixel(mid);
        // On a rising axis, a midpoint that lands left of or above the target means the value lies
        // in the upper half. On a falling axis the test flips.
        if ((at < pixel) == rising) lo = mid;
        else hi = mid;
    }
    return lo + (hi - lo) / 2;
}

// The range to search on an axis: a definition axis maps readings 0..255.
std::pair<double, double> SearchRange(AxisKind kind, double min, double max) {
    // A definition axis takes raw readings rather than the mapped values, so the search covers
    // every reading instead of MapXmin..MapXmax.
    if (kind == AxisKind::Def) return {0.0, 255.0};
    return {min, max};
}

}  // namespace

// The source is held by reference, so it must outlive the layer.
CursorLayer::CursorLayer(TDefDiagram* chart, const CursorSource& source)
    : QWidget(chart), chart_(chart), source_(source) {
    setObjectName(QStringLiteral("cursorLayer"));
    // The chart below shows through; clicks and keys go to the chart, which
    // this layer watches, so its pop-up menu works as before.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(chart->rect());
    chart->installEventFilter(this);
    // A chart that never takes focus would never see the 1, 2, arrow and Delete keys the filter
    // listens for.
    if (chart->focusPolicy() == Qt::NoFocus) chart->setFocusPolicy(Qt::ClickFocus);
    // A paint of the chart may have changed its scale: place everything anew.
    connect(chart, &TDefDiagram::OnPainted, this, [this](TDefDiagram*) { update(); });
    show();
    // Raised so it stays above any sibling the chart already has.
    raise();
}

QColor CursorLayer::CursorColour(int c) {
    // Apart from every pen's start colour and the navy background.
    return c == 0 ? QColor(0, 255, 255) : QColor(255, 0, 255);
}

QRect CursorLayer::PlotRect() const {
    const ChartMapping& m = chart_->Mapping();
    // The +1 puts the right and bottom edges at PlotLeft+PlotWidth and PlotTop+PlotHeight, so both
    // edge columns are inside the rect.
    return QRect(m.PlotLeft, m.PlotTop, m.PlotWidth + 1, m.PlotHeight + 1);
}

QPoint CursorLayer::PixelOf(QPointF chartPoint) const {
    return QPoint(chart_->XToPixel(chartPoint.x()), chart_->YToPixel(chartPoint.y()));
}

QPoint CursorLayer::CursorPixel(int c) const {
    const auto& cursor = cursors_[static_cast<std::size_t>(c)];
    // An unplaced cursor yields (-1,-1); callers check the cursor first.
    return cursor ? PixelOf(*cursor) : QPoint(-1, -1);
}

std::optional<std::size_t> CursorLayer::NearestOnScreen(const PageRecords& records, QPoint pixel) const {
    std::optional<std::size_t> best;
    // Squared distances are kept in long long so large pixel offsets cannot overflow int.
    long long bestDistance = std::numeric_limits<long long>::max();
    const bool cross = source_.CrossHairs();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const long long dx = chart_->XToPixel(records.chart[i].x()) - pixel.x();
        // On the sweep pages only the column counts, so a record is chosen by time alone.
        const long long dy = cross ? chart_->YToPixel(records.chart[i].y()) - pixel.y() : 0;
        const long long distance = dx * dx + dy * dy;
        // A strict comparison keeps the earliest record when two are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

CursorRecords CursorLayer::RecordsAt(const PageRecords& records) const {
    CursorRecords at;
    for (std::size_t c = 0; c < cursors_.size(); ++c) {
        // An empty record list leaves every entry empty, which the read-out then skips.
        if (!cursors_[c] || records.size() == 0) continue;
        if (source_.CrossHairs()) {
            at[c] = NearestOnScreen(records, PixelOf(*cursors_[c]));
            continue;
        }
        const double x = cursors_[c]->x();
        // On the sweep pages the nearest record is found in chart x directly, independent of pixel
        // rounding; ties keep the earlier record.
        const auto nearer = [x](const QPointF& a, const QPointF& b) { return std::abs(a.x() - x) < std::abs(b.x() - x); };
        at[c] = static_cast<std::size_t>(std::min_element(records.chart.begin(), records.chart.end(), nearer) -
                                         records.chart.begin());
    }
    return at;
}

QPointF CursorLayer::ChartPointAt(QPoint pixel, const PageRecords& records) const {
    if (const auto nearest = NearestOnScreen(records, pixel)) {
        const QPoint at = PixelOf(records.chart[*nearest]);
        // Cross-hairs snap by Manhattan pixel distance, vertical lines by column distance alone;
        // beyond kSnapPixels (8) the cursor stays at the clicked spot.
        const int off = source_.CrossHairs() ? (at - pixel).manhattanLength() : std::abs(at.x() - pixel.x());
        if (off <= kSnapPixels) return records.chart[*nearest];
    }
    // With nothing to snap to, the pixel is turned back into chart values on both axes.
    const ChartMapping& m = chart_->Mapping();
    const TDiaType type = chart_->DiaType();
    const auto [xlo, xhi] = SearchRange(XAxisKind(type), m.MapXmin, m.MapXmax);
    const auto [ylo, yhi] = SearchRange(YAxisKind(type), m.MapYmin, m.MapYmax);
    const double x = ValueAtPixel(pixel.x(), xlo, xhi, [this](double v) { return chart_->XToPixel(v); });
    const double y = ValueAtPixel(pixel.y(), ylo, yhi, [this](double v) { return chart_->YToPixel(v); });
    return QPointF(x, y);
}

QRegion CursorLayer::CursorArea(int c) const {
    if (!cursors_[static_cast<std::size_t>(c)]) return {};
    const QPoint at = CursorPixel(c);
    // A vertical strip the full height of the layer: from 2 px left of the line to 16 px right of
    // it, wide enough for the number tag.
    QRegion area(at.x() - kStripReach, 0, 2 * kStripReach + kTagWidth, height());
    // Cross-hairs add a horizontal band 13 px high centred on the cursor's row, covering the line
    // and the square.
    if (source_.CrossHairs()) area += QRect(0, at.y() - kCrossMark - kStripReach, width(), 2 * (kCrossMark + kStripReach) + 1);
    return area;
}

void CursorLayer::MoveCursor(int c, std::optional<QPointF> point) {
    auto& cursor = cursors_[static_cast<std::size_t>(c)];
    // An unchanged position neither repaints nor emits, so repeated drag events at the same record
    // cost nothing.
    if (cursor == point) return;
    // Both the old and the new area are repainted, so the old line is erased and the new one drawn
    // in one update.
    QRegion dirty = CursorArea(c);
    cursor = point;
    dirty += CursorArea(c);
    update(dirty);
    emit CursorsChanged();
}

void CursorLayer::PlaceCursor(int c, QPointF chartPoint) {
    // Placing a cursor also makes it the one the arrow keys move.
    active_ = c;
    MoveCursor(c, chartPoint);
}

void CursorLayer::RemoveCursors() {
    // Each removal emits CursorsChanged only for a cursor that was placed. The keys then start
    // again with cursor 1.
    for (int c = 0; c < kCursors; ++c) MoveCursor(c, std::nullopt);
    active_ = 0;
}

void CursorLayer::ShowCurve(Curve curve) {
    curve_ = std::move(curve);
    update();
}

void CursorLayer::ClearCurve() {
    if (!curve_) return;
    curve_.reset();
    update();
}

int CursorLayer::CursorNear(QPoint pixel) const {
    int found = -1;
    // Starting at kGrabPixels+1 means only cursors within 5 px are grabbed; on ties the lower
    // cursor wins.
    int bestDistance = kGrabPixels + 1;
    for (int c = 0; c < kCursors; ++c) {
        if (!cursors_[static_cast<std::size_t>(c)]) continue;
        const QPoint at = CursorPixel(c);
        int distance = std::abs(at.x() - pixel.x());
        // Cross-hairs use the larger of the two offsets, so the grab zone is a square around the
        // centre.
        if (source_.CrossHairs()) distance = std::max(distance, std::abs(at.y() - pixel.y()));
        if (distance < bestDistance) {
            bestDistance = distance;
            found = c;
        }
    }
    return found;
}

void CursorLayer::Press(QPoint pixel) {
    int c = CursorNear(pixel);
    if (c < 0) {
        // A click away from any cursor fills the first free slot, so cursor 1 comes before cursor
        // 2.
        if (!cursors_[0]) c = 0;
        else if (!cursors_[1]) c = 1;
        else {
            const auto distance = [&](int k) { return (CursorPixel(k) - pixel).manhattanLength(); };
            // With both placed, the nearer one by Manhattan distance moves; an equal distance
            // moves cursor 1.
            c = distance(1) < distance(0) ? 1 : 0;
        }
    }
    // Held until the left button is released, so the move events keep moving this cursor.
    dragging_ = c;
    PlaceCursor(c, ChartPointAt(pixel, source_.Records()));
}

void CursorLayer::Step(int steps) {
    const PageRecords records = source_.Records();
    if (!cursors_[static_cast<std::size_t>(active_)]) return;
    // Without records there is nothing to step through, so the cursor moves by whole pixels
    // instead.
    if (records.size() == 0) {
        const QPoint at = CursorPixel(active_);
        PlaceCursor(active_, ChartPointAt(QPoint(at.x() + steps, at.y()), records));
        return;
    }
    // The active cursor is placed and records exist, so RecordsAt has an index for it.
    const std::size_t now = *RecordsAt(records)[static_cast<std::size_t>(active_)];
    const long long next =
        std::clamp(static_cast<long long>(now) + steps, 0LL, static_cast<long long>(records.size()) - 1);
    // Landing exactly on the record's chart point keeps the line and the read-out on the same
    // record.
    PlaceCursor(active_, records.chart[static_cast<std::size_t>(next)]);
}

bool CursorLayer::Key(int key, Qt::KeyboardModifiers modifiers) {
    const int stride = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
        case Qt::Key_1:
        case Qt::Key_2: {
            active_ = key == Qt::Key_1 ? 0 : 1;
            if (!cursors_[static_cast<std::size_t>(active_)]) {
                const QRect plot = PlotRect();
                // A newly picked cursor starts at the plot's centre and snaps to a record there if
                // one lies close enough.
                PlaceCursor(active_, ChartPointAt(plot.center(), source_.Records()));
            }
            return true;
        }
        case Qt::Key_Left: Step(-stride); return true;
        case Qt::Key_Right: Step(stride); return true;
        case Qt::Key_Delete:
            // Removal is only requested; the owner of the layer decides what goes, such as the
            // cursors and the curve.
            emit RemoveRequested();
            return true;
        // Unhandled keys return false so the chart still receives them.
        default: return false;
    }
}

bool CursorLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != chart_) return false;
    switch (event->type()) {
        case QEvent::Resize:
            setGeometry(chart_->rect());
            // The chart keeps handling its own resize; the layer just follows its size.
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons pass through, so the chart's pop-up menu still opens on a right click.
            if (mouse->button() != Qt::LeftButton) return false;
            Press(mouse->position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (dragging_ < 0 || !(mouse->buttons() & Qt::LeftButton)) return false;
            const QRect plot = PlotRect();
            const QPoint at = mouse->position().toPoint();
            // The pointer is held inside the plot, so a drag cannot take a cursor outside the
            // drawn area.
            const QPoint held(std::clamp(at.x(), plot.left(), plot.right()), std::clamp(at.y(), plot.top(), plot.bottom()));
            MoveCursor(dragging_, ChartPointAt(held, source_.Records()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            dragging_ = -1;
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            return Key(key->key(), key->modifiers());
        }
        default: return false;
    }
}

// The curve is painted before the cursors so the lines stay visible on top of it.
void CursorLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(chart_->GetCanvas().Font());
    const QRect plot = PlotRect();
    if (curve_) {
        PaintCurve(painter);
        PaintLabel(painter);
    }
    for (int c = 0; c < kCursors; ++c) {
        if (!cursors_[static_cast<std::size_t>(c)]) continue;
        const QPoint at = CursorPixel(c);
        painter.setPen(QPen(CursorColour(c), 1));
        painter.drawLine(at.x(), plot.top(), at.x(), plot.bottom());
        if (source_.CrossHairs()) {
            painter.drawLine(plot.left(), at.y(), plot.right(), at.y());
            painter.drawRect(at.x() - kCrossMark, at.y() - kCrossMark, 2 * kCrossMark, 2 * kCrossMark);
        }
        // The number sits in a 14 px box just above the plot, to the right of the line, inside the
        // strip CursorArea repaints.
        painter.drawText(QRect(at.x() + 2, plot.top() - 14, kTagWidth - 2, 14), Qt::AlignLeft | Qt::AlignBottom,
                         QString::number(c + 1));
    }
}

void CursorLayer::PaintCurve(QPainter& painter) const {
    QPainterPath path;
    bool started = false;
    for (const QPointF& p : curve_->points) {
        // A non-finite point ends the current stroke, so the curve is drawn as separate pieces
        // around the gap.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            started = false;
            continue;
        }
        const QPoint at = PixelOf(p);
        if (started) path.lineTo(at);
        else path.moveTo(at);
        started = true;
    }
    // The plot clip is undone after the curve, so the cursor numbers above the plot still draw.
    painter.save();
    painter.setClipRect(PlotRect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(curve_->colour, 2, Qt::DashLine));
    painter.drawPath(path);
    painter.restore();
}

void CursorLayer::PaintLabel(QPainter& painter) const {
    if (curve_->label.isEmpty()) return;
    const QFontMetrics metrics(painter.font());
    int width = 0;
    for (const QString& line : curve_->label) width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    const QRect plot = PlotRect();
    // The box sits at the plot's top right: the widest line plus 8 px wide, one line height per
    // label line plus 6 px high.
    const QRect box(plot.right() - width - 12, plot.top() + 4, width + 8,
                    lineHeight * static_cast<int>(curve_->label.size()) + 6);
    // An invalid chart colour falls back to the palette, so the box is never drawn unfilled.
    QColor fill = chart_->Color().isValid() ? chart_->Color() : palette().color(QPalette::Base);
    painter.fillRect(box, fill);
    painter.setPen(QPen(curve_->colour, 1));
    painter.drawRect(box);
    const QColor text = chart_->ColorText().isValid() ? chart_->ColorText() : palette().color(QPalette::Text);
    painter.setPen(text);
    int y = box.top() + 3;
    for (const QString& line : curve_->label) {
        painter.drawText(QRect(box.left() + 4, y, width + 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

}  // namespace movrant::ui
