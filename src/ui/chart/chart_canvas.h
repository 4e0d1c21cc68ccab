#pragma once
// The chart's picture and drawing state, in the manner of the toolkit canvas
// the chart was designed for: a pen (colour, copy or exclusive-or mode), a
// brush, a font with its colour and a text alignment that persist between
// calls. Lines go straight into the pixels (see segment_raster.h); fills,
// texts and ellipses through a QPainter that is opened on demand and closed
// before the next direct pixel access or when the picture is read.
//
// An invalid pen or font colour is "none": lines, ellipses or texts drawn
// with it leave the picture as it is.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include "ui/chart/axis_canvas.h"
#include "chart_model/segment_raster.h"

namespace movrant {

class ChartCanvas final : public AxisCanvas {
public:
    ChartCanvas();
    ~ChartCanvas() override;
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    // The picture, with all drawing so far in it.
    const QImage& Image();
    QSize Size() const { return m_image.size(); }
    // A new picture in the brush colour when the size differs; returns
    // whether it did.
    bool Resize(QSize size);

    void SetPenColor(const QColor& colour) { m_penColour = colour; }
    QColor PenColor() const { return m_penColour; }
    // Exclusive-or affects lines and ellipses; fills and texts always copy.
    void SetPenMode(PenMode mode) { m_penMode = mode; }
    PenMode GetPenMode() const { return m_penMode; }
    // Lines are always one pixel wide: the only width the chart uses.
    int PenWidth() const { return 1; }

    void SetBrushColor(const QColor& colour) { m_brushColour = colour; }
    QColor BrushColor() const { return m_brushColour; }

    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetFontColor(const QColor& colour) { m_fontColour = colour; }
    QColor FontColor() const { return m_fontColour; }

    void SetTextAlign(TextAlign align) override { m_align = align; }
    TextAlign GetTextAlign() const override { return m_align; }

    // The whole picture in the brush colour.
    void Fill();
    void Segment(int x1, int y1, int x2, int y2) override;
    // Outlined with the pen, filled with the brush, in the pen mode, inside
    // the box from (x1, y1) to (x2, y2).
    void Ellipse(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text) override;
    void CaptionOut(int x, int y, const QString& text, bool turned) override;
    int TextWidth(const QString& text) const override;
    int TextHeight(const QString& text) const override;

private:
    QPainter* Painter();  // null while the picture is empty
    void EndPainting();
    void DrawTextBox(const QString& text, const QFont& font, const QFontMetrics& metrics);

    QImage m_image;
    QPainter m_painter;
    QColor m_penColour = Qt::black;
    PenMode m_penMode = PenMode::Copy;
    QColor m_brushColour = Qt::white;
    QFont m_font;
    QFontMetrics m_metrics;
    QColor m_fontColour = Qt::black;
    TextAlign m_align = TextAlign::TopLeft;
};

}  // namespace movrant
