/*
 * Keeps an RGB32 picture and draws into it in two ways: lines are rasterised straight into its
 * pixels, while fills, texts and ellipses go through one QPainter that Painter() opens lazily.
 * Segment, Fill, Resize and Image() all end that painter first, so painter work and raw pixel
 * writes never overlap. Texts sit on an opaque box in the brush colour, shifted from a translated
 * origin by the current alignment.
 */
#include "ui/chart/chart_canvas.h"

namespace movrant {

ChartCanvas::ChartCanvas() : m_metrics(m_font) {}

ChartCanvas::~ChartCanvas() { EndPainting(); }

const QImage& ChartCanvas::Image() {
    // Ending the painter finishes its work on m_image, so the returned picture holds every text
    // and ellipse drawn so far.
    EndPainting();
    return m_image;
}

bool ChartCanvas::Resize(QSize size) {
    if (size == m_image.size()) return false;
    EndPainting();
    // An empty size such as 0 x 200 leaves a null image, on which Painter() returns null and
    // Segment returns at once.
    m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    m_image.fill(m_brushColour);
    return true;
}

void ChartCanvas::SetFont(const QFont& font) {
    m_font = font;
    // The metrics follow the font, so TextWidth and TextHeight measure what TextOut draws.
    m_metrics = QFontMetrics(font);
}

QPainter* ChartCanvas::Painter() {
    if (m_image.isNull()) return nullptr;
    if (!m_painter.isActive()) m_painter.begin(&m_image);
    return &m_painter;
}

void ChartCanvas::EndPainting() {
    if (m_painter.isActive()) m_painter.end();
}

void ChartCanvas::Fill() {
    EndPainting();
    m_image.fill(m_brushColour);
}

void ChartCanvas::Segment(int x1, int y1, int x2, int y2) {
    if (m_image.isNull() || !m_penColour.isValid()) return;
    EndPainting();
    // bits() detaches a picture shared with an earlier Image() copy, so a
    // copy taken for the screen or the clipboard keeps its state.
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.width(), m_image.height(),
                             m_image.bytesPerLine() / 4};
    // The stride is bytesPerLine counted in 32-bit pixels, since each RGB32 pixel takes four
    // bytes.
    RasterSegment(buffer, x1, y1, x2, y2, m_penColour.rgb(), m_penMode);
}

void ChartCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!m_penColour.isValid()) return;
    QPainter* p = Painter();
    if (!p) return;
    // Exclusive-or here matches the mode lines get. Afterwards the mode goes back to SourceOver,
    // because texts and fills share this painter and always copy.
    p->setCompositionMode(m_penMode == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
    // A width of 0 is Qt's cosmetic one-pixel pen.
    p->setPen(QPen(m_penColour, 0));
    p->setBrush(m_brushColour);
    p->drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The text on its opaque box, placed by the alignment around the painter's
// origin.
void ChartCanvas::DrawTextBox(const QString& text, const QFont& font, const QFontMetrics& metrics) {
    if (!m_fontColour.isValid()) return;
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    int left = 0;
    int top = 0;
    switch (m_align) {
        case TextAlign::TopLeft: break;
        case TextAlign::TopCenter: left = -width / 2; break;
        // With a width of 30 and an ascent of 9, the box starts at (-30, -9) and the baseline runs
        // through y = 0, ending at the origin.
        case TextAlign::RightBaseline: left = -width; top = -metrics.ascent(); break;
        case TextAlign::BottomCenter: left = -width / 2; top = -height; break;
        case TextAlign::BottomRight: left = -width; top = -height; break;
    }
    // The brush-coloured box is filled before the text goes on it, which makes the text opaque.
    m_painter.fillRect(left, top, width, height, m_brushColour);
    m_painter.setFont(font);
    m_painter.setPen(m_fontColour);
    m_painter.drawText(left, top + metrics.ascent(), text);
}

void ChartCanvas::TextOut(int x, int y, const QString& text) {
    QPainter* p = Painter();
    if (!p) return;
    // Save and restore keep this translation from shifting later texts.
    p->save();
    p->translate(x, y);
    DrawTextBox(text, m_font, m_metrics);
    p->restore();
}

void ChartCanvas::CaptionOut(int x, int y, const QString& text, bool turned) {
    QPainter* p = Painter();
    if (!p) return;
    QFont plain = m_font;
    plain.setWeight(QFont::Normal);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    p->save();
    p->translate(x, y);
    // In Qt's y-down coordinates, -90 degrees turns the text counter-clockwise to read upwards,
    // and DrawTextBox's offsets then apply in the turned frame.
    if (turned) p->rotate(-90);
    // The plain font's own metrics are used, not m_metrics, so the box fits the caption's font.
    DrawTextBox(text, plain, QFontMetrics(plain));
    p->restore();
}

int ChartCanvas::TextWidth(const QString& text) const { return m_metrics.horizontalAdvance(text); }

// The height does not depend on the text: every line gets the same height.
int ChartCanvas::TextHeight(const QString&) const { return m_metrics.height(); }

}  // namespace movrant
