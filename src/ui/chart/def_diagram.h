#pragma once
// TDefDiagram: the chart all three recorders draw on. It keeps its picture in
// a canvas (a QImage): Paint() renders background and axes into it at once
// and then emits OnPainted, in which the owner redraws its data with
// DrawLine/DrawPoint; those draw into the canvas immediately and schedule a
// copy to the screen. paintEvent only copies the canvas, so uncovering the
// window costs nothing and data drawn between paints stays until the next
// Paint.
//
// Setters of properties that change the picture repaint synchronously when
// the value changes (each emits OnPainted once); ColorPoint and ColorLine are
// only stored for the next DrawPoint/DrawLine, the captions are only stored
// for the next paint. Invalidate() is the deferred repaint request: the next
// paint cycle runs Paint() (and OnPainted) before it copies. Qt's own
// update()/repaint() only copy the canvas.
//
// An invalid colour is "none": with Color none the chart shows the page's
// own background (and follows it when the palette changes); grid, texts,
// lines and markers in a colour of none are not drawn.
#include <QColor>
#include <QString>
#include <QWidget>

#include "definitions/sensor_definition.h"
#include "ui/chart/chart_canvas.h"
#include "chart_model/chart_mapping.h"
#include "chart_model/chart_types.h"

class TDefDiagram : public QWidget {
    Q_OBJECT

public:
    // Fixed layout and pen settings.
    static constexpr int MarginLeft = movrant::kMarginLeft;
    static constexpr int MarginTop = movrant::kMarginTop;
    static constexpr int MarginRight = movrant::kMarginRight;
    static constexpr int MarginBottom = movrant::kMarginBottom;
    static constexpr int PenWidth = 1;
    static constexpr int MarkerShapes = 2;  // the diamond only
    static constexpr int MarkerSize = 4;

    explicit TDefDiagram(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& colour);
    QColor ColorGrid() const { return m_colorGrid; }
    void SetColorGrid(const QColor& colour);
    QColor ColorText() const { return m_colorText; }
    void SetColorText(const QColor& colour);
    QColor ColorPoint() const { return m_colorPoint; }
    void SetColorPoint(const QColor& colour) { m_colorPoint = colour; }
    QColor ColorLine() const { return m_colorLine; }
    void SetColorLine(const QColor& colour) { m_colorLine = colour; }
    // Draws a line and a marker near the top-left corner in the data colours.
    bool Sample() const { return m_sample; }
    void SetSample(bool sample);

    QString CaptionX() const { return m_captionX; }
    void SetCaptionX(const QString& caption) { m_captionX = caption; }
    QString CaptionY() const { return m_captionY; }
    void SetCaptionY(const QString& caption) { m_captionY = caption; }
    // Kept for the owner; the chart never draws it.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    TDiaMode DiaMode() const { return m_diaMode; }
    void SetDiaMode(TDiaMode mode);
    TDiaType DiaType() const { return m_diaType; }
    void SetDiaType(TDiaType type);

    // Ranges of LIN and LOG axes, and tick steps of LIN axes (<= 0: a tenth of
    // the range). Not checked here: invalid ranges only keep the axes away.
    double Xmin() const { return m_ranges.Xmin; }
    void SetXmin(double value);
    double Xmax() const { return m_ranges.Xmax; }
    void SetXmax(double value);
    double Xdiv() const { return m_ranges.Xdiv; }
    void SetXdiv(double value);
    double Ymin() const { return m_ranges.Ymin; }
    void SetYmin(double value);
    double Ymax() const { return m_ranges.Ymax; }
    void SetYmax(double value);
    double Ydiv() const { return m_ranges.Ydiv; }
    void SetYdiv(double value);

    // Sensor definitions of DEF axes, held as copies. Setting one always
    // repaints; it takes effect while DiaType makes that axis a DEF axis.
    const movrant::SensorDefinition& DefX() const { return m_defX; }
    void SetDefX(const movrant::SensorDefinition& definition);
    const movrant::SensorDefinition& DefY() const { return m_defY; }
    void SetDefY(const movrant::SensorDefinition& definition);

    // Pixel of a value on the mapping of the last paint with valid ranges
    // (DEF axes: of a raw reading 0..255). Defined for every input.
    int XToPixel(double x) const;
    int YToPixel(double y) const;
    const movrant::ChartMapping& Mapping() const { return m_mapping; }

    // In ColorLine, from the first point to the second, without its end pixel.
    void DrawLine(double x1, double y1, double x2, double y2);
    // The marker in ColorPoint at a point in values.
    void DrawPoint(double x, double y);
    // The marker at a pixel in the canvas's current pen.
    void DrawMarker(int px, int py);

    // Larger than designed for a projector: margins, tick labels and captions
    // grow by `scale`, and data lines get a pen of about `scale` pixels (two
    // from 1.5 on). At 1 the chart is drawn exactly as designed. Repaints.
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    int TracePenWidth() const { return m_tracePenWidth; }

    // The drawing canvas: the X-Y recorder switches its pen mode through it.
    movrant::ChartCanvas& GetCanvas() { return m_canvas; }

    // Renders background and axes now, then emits OnPainted.
    void Paint();
    // Has Paint() run in the next paint cycle.
    void Invalidate();

signals:
    // At the end of every Paint(): the owner redraws its data here.
    void OnPainted(TDefDiagram* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Color, or the page's own background when Color is none.
    QColor BackgroundColour() const;
    void ScheduleBlit();
    // Only `area` of the picture has changed.
    void ScheduleBlit(const QRect& area);
    // The pixels a segment between two pixel points may have changed.
    QRect SegmentArea(int x1, int y1, int x2, int y2) const;
    // Stores and repaints when the value differs.
    template <typename T>
    void Change(T& field, const T& value);

    QColor m_color;
    QColor m_colorGrid{128, 128, 128};
    QColor m_colorText{0, 0, 0};
    QColor m_colorPoint{128, 0, 0};
    QColor m_colorLine{0, 128, 0};
    bool m_sample = false;
    QString m_captionX = QStringLiteral("X-Achse");
    QString m_captionY = QStringLiteral("Y-Achse");
    QString m_caption = QStringLiteral("Titel");
    TDiaMode m_diaMode = mdNormal;
    TDiaType m_diaType = ltXLINYLIN;
    movrant::ChartRanges m_ranges;
    movrant::SensorDefinition m_defX;
    movrant::SensorDefinition m_defY;

    movrant::ChartMapping m_mapping;
    movrant::ChartCanvas m_canvas;
    bool m_paintPending = true;  // Paint() owed to the next paint cycle
    bool m_blitPending = false;  // an update() is on its way
    static constexpr int kMaxPartialBlits = 16;
    int m_partialBlits = 0;      // areas sent since the last paint cycle
    bool m_inPaintEvent = false;
    double m_scale = 1.0;
    int m_tracePenWidth = 1;
};
