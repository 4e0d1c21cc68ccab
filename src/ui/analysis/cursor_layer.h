#pragma once
// The measuring cursors and a fitted curve in a layer of their own over a
// recorder chart: a transparent child of the chart, painted after it by Qt.
// The chart's canvas with the recorded traces and the X-Y cursor marker is
// never touched, so moving a cursor repaints a strip of the screen and costs
// no Paint() of the chart. Cursors are kept in chart values and placed anew
// from them on every paint, so they stay where they are across resizes,
// repaints and new sweeps until removed.
//
// Mouse: a left click places cursor 1, then cursor 2; a click near a cursor
// grabs it, a click elsewhere with both placed moves the nearer one; either
// follows the mouse while the button is held. A cursor snaps to a record a
// few pixels away, so that line and read-out agree; it reads the nearest
// record wherever it stands.
// Keys on the chart: 1 and 2 pick a cursor (placing it mid-chart if it is not
// there yet), Left and Right move the picked one a record (with Shift ten),
// Entf removes the cursors and the curve.
#include <QColor>
#include <QPointF>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "ui/analysis/cursor_readout.h"
#include "ui/analysis/cursor_source.h"

class TDefDiagram;

namespace movrant::ui {

class CursorLayer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCursors = 2;

    // A fitted curve in chart values, drawn dashed in its trace's colour,
    // with its label box.
    struct Curve {
        std::vector<QPointF> points;
        QColor colour;
        QStringList label;
    };

    CursorLayer(TDefDiagram* chart, const CursorSource& source);

    // Cursor c (0 or 1) in chart values; nothing while it is not placed.
    std::optional<QPointF> Cursor(int c) const { return cursors_[static_cast<std::size_t>(c)]; }
    bool AnyCursor() const { return cursors_[0] || cursors_[1]; }
    void PlaceCursor(int c, QPointF chartPoint);
    void RemoveCursors();
    int ActiveCursor() const { return active_; }

    // The record each cursor reads among `records`: the nearest in time on
    // the sweep pages, the nearest on the screen on the X-Y page.
    CursorRecords RecordsAt(const PageRecords& records) const;

    void ShowCurve(Curve curve);
    void ClearCurve();
    const std::optional<Curve>& ShownCurve() const { return curve_; }

    static QColor CursorColour(int c);
    // Where cursor c's line crosses the plot: its pixel column (and row on
    // the X-Y page).
    QPoint CursorPixel(int c) const;

signals:
    // A cursor was placed, moved or removed.
    void CursorsChanged();
    void RemoveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint PixelOf(QPointF chartPoint) const;
    QRect PlotRect() const;
    QPointF ChartPointAt(QPoint pixel, const PageRecords& records) const;
    std::optional<std::size_t> NearestOnScreen(const PageRecords& records, QPoint pixel) const;
    QRegion CursorArea(int c) const;
    void MoveCursor(int c, std::optional<QPointF> point);
    int CursorNear(QPoint pixel) const;
    void Press(QPoint pixel);
    void Step(int records);
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    void PaintCurve(QPainter& painter) const;
    void PaintLabel(QPainter& painter) const;

    TDefDiagram* chart_;
    const CursorSource& source_;
    std::array<std::optional<QPointF>, kCursors> cursors_;
    int active_ = 0;
    int dragging_ = -1;
    std::optional<Curve> curve_;
};

}  // namespace movrant::ui
