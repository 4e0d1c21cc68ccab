/*
 * Builds the five built-in digit strips on demand and returns them by name through DigitStrip,
 * which keeps each finished strip in a function-static cache so later calls only look it up. Four
 * styles draw font outlines through DrawGlyphDigits, which scales all ten digit paths by one
 * factor into a style's box inside each cell. The LED style instead paints seven polygons per
 * cell, chosen by a bit table. Every strip starts from NewStrip as an RGB32 image ten cells wide,
 * filled with the style's ground colour.
 */
#include "ui/widgets/digit_strips.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <array>

namespace movrant {
namespace {

// One cell per decimal digit 0 to 9, so a strip is always ten cell widths wide and cell N shows
// digit N.
constexpr int kCells = 10;

// Where a style puts its glyphs inside one cell and how it fills them.
struct GlyphStyle {
    QFont font;
    QRectF box;            // glyph area inside a cell
    bool keepAspect;       // false squeezes the glyphs into the box ("SMALL")
};

// addText puts the start of the baseline at 0,0, so the glyph lies mostly above it and its
// bounding box usually has a negative top; DrawGlyphDigits corrects for this with the box offsets.
QPainterPath DigitPath(const QFont& font, int digit) {
    QPainterPath path;
    path.addText(0, 0, font, QString(QChar(u'0' + digit)));
    return path;
}

// Draws the ten digits as font outlines scaled to the cell box. One scale for
// all ten keeps a common baseline and height, as printed digits have.
void DrawGlyphDigits(QPainter& painter, const QSize& cell, const GlyphStyle& style,
                     const QBrush& ink) {
    std::array<QPainterPath, kCells> paths;
    QRectF all;
    qreal widest = 0;
    // The first pass collects the union of all ten boxes, which gives a shared height and top, and
    // the widest single glyph, which gives a shared horizontal scale.
    for (int d = 0; d < kCells; ++d) {
        paths[d] = DigitPath(style.font, d);
        all = all.united(paths[d].boundingRect());
        widest = std::max(widest, paths[d].boundingRect().width());
    }
    // sx fits the widest digit to the box width and sy fits the union height to the box height.
    // For example, a 12 x 17 box with widest 36 and union height 48 gives sx 0.333 and sy 0.354,
    // so keepAspect uses 0.333 for both. Without keepAspect the two stay unequal and the glyphs
    // are stretched.
    qreal sx = style.box.width() / widest;
    qreal sy = style.box.height() / all.height();
    if (style.keepAspect) sx = sy = std::min(sx, sy);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (int d = 0; d < kCells; ++d) {
        const QRectF glyph = paths[d].boundingRect();
        QTransform place;
        // Each glyph is centred across its own cell's box using its own width. The vertical
        // position uses the union box for every digit, so all ten share one baseline.
        const qreal left = d * cell.width() + style.box.left() +
                           (style.box.width() - glyph.width() * sx) / 2;
        const qreal top = style.box.top() + (style.box.height() - all.height() * sy) / 2;
        // The transform is the translation plus the scaled point. Subtracting glyph.left() * sx
        // and all.top() * sy moves the glyph's left edge and the union's top onto the computed
        // left and top.
        place.translate(left - glyph.left() * sx, top - all.top() * sy);
        place.scale(sx, sy);
        painter.drawPath(place.map(paths[d]));
    }
}

// RGB32 has no alpha, so this fill is the strip's final background wherever nothing is drawn.
QImage NewStrip(const QSize& cell, const QColor& ground) {
    QImage strip(cell.width() * kCells, cell.height(), QImage::Format_RGB32);
    strip.fill(ground);
    return strip;
}

// PreferOutline asks for a scalable font, so addText gives clean paths. If the named family is
// missing, the style hint guides the fallback choice.
QFont StripFont(const QString& family, QFont::StyleHint hint, int weight) {
    QFont font(family);
    font.setStyleHint(hint, QFont::PreferOutline);
    font.setPixelSize(64);  // outlines are scaled to the cell afterwards
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// 11 x 30 cells give the 110 x 30 strip. The 8 x 20 box is filled without keeping aspect, so the
// digits are stretched to use its full width and height.
QImage SmallStrip() {
    const QSize cell(11, 30);
    QImage strip = NewStrip(cell, Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlyphDigits(painter, cell,
                    {StripFont("Liberation Sans", QFont::SansSerif, QFont::Normal),
                     QRectF(1.5, 5, 8, 20), false},
                    Qt::black);
    return strip;
}

// A rolling counter: each cell is a drum lit from the front, darker at the
// top and bottom, with a black gap between the drums.
QImage TraditionalStrip() {
    const QSize cell(18, 24);
    QImage strip = NewStrip(cell, Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs across the full cell height. Each drum is inset one pixel on both sides,
    // which leaves a two-pixel black seam between neighbouring drums.
    QLinearGradient drum(0, 0, 0, cell.height());
    drum.setColorAt(0.0, QColor(18, 18, 18));
    drum.setColorAt(0.5, QColor(70, 66, 62));
    drum.setColorAt(1.0, QColor(18, 18, 18));
    for (int d = 0; d < kCells; ++d)
        painter.fillRect(QRect(d * cell.width() + 1, 0, cell.width() - 2, cell.height()), drum);
    DrawGlyphDigits(painter, cell,
                    {StripFont("Liberation Sans", QFont::SansSerif, QFont::Bold),
                     QRectF(3, 3.5, 12, 17), true},
                    QColor(255, 140, 0));
    return strip;
}

QImage TypographicalStrip() {
    const QSize cell(21, 27);
    QImage strip = NewStrip(cell, Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlyphDigits(painter, cell,
                    {StripFont("Liberation Mono", QFont::TypeWriter, QFont::Normal),
                     QRectF(3, 4, 15, 19), true},
                    Qt::black);
    return strip;
}

QImage GoldStrip() {
    const QSize cell(18, 30);
    QImage strip = NewStrip(cell, Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient spans y 4 to 26, the same rows as the glyph box (top 4, height 22), so the
    // shading runs over the digits and not over the whole cell.
    QLinearGradient gold(0, 4, 0, 26);
    gold.setColorAt(0.0, QColor(255, 236, 139));
    gold.setColorAt(0.45, QColor(255, 200, 40));
    gold.setColorAt(1.0, QColor(170, 120, 10));
    DrawGlyphDigits(painter, cell,
                    {StripFont("Liberation Serif", QFont::Serif, QFont::Bold),
                     QRectF(2.5, 4, 13, 22), true},
                    gold);
    return strip;
}

// Seven segments a..g, bit 0 = a (top), clockwise, g = middle.
constexpr std::array<unsigned, kCells> kSegmentsOf = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// Makes a six-sided bar with pointed ends. The half thickness h is cut back at each end so that
// neighbouring bars meet at angles. A bar whose y values are equal is horizontal. Any other bar is
// treated as vertical and running downwards, which every call here satisfies.
QPolygonF Segment(QPointF from, QPointF to, qreal thick) {
    const qreal h = thick / 2;
    if (from.y() == to.y()) {  // horizontal
        return QPolygonF({from, {from.x() + h, from.y() - h}, {to.x() - h, to.y() - h}, to,
                          {to.x() - h, to.y() + h}, {from.x() + h, from.y() + h}});
    }
    return QPolygonF({from, {from.x() + h, from.y() + h}, {to.x() + h, to.y() - h}, to,
                      {to.x() - h, to.y() - h}, {from.x() - h, from.y() + h}});
}

QImage LedStrip() {
    const QSize cell(18, 24);
    QImage strip = NewStrip(cell, Qt::black);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor lit(40, 255, 60);
    const QColor dark(0, 44, 8);  // unlit segments stay faintly visible
    // Cell layout: the vertical bars sit at x 4 and 14 and the horizontal bars at y 3, 12 and 21.
    // gap shortens every bar by 0.6 at each end so that adjoining bars never touch.
    const qreal l = 4, r = 14, t = 3, m = 12, b = 21, thick = 2.6, gap = 0.6;
    for (int d = 0; d < kCells; ++d) {
        const qreal x = d * cell.width();
        const std::array<QPolygonF, 7> segments = {
            Segment({x + l + gap, t}, {x + r - gap, t}, thick),   // a
            Segment({x + r, t + gap}, {x + r, m - gap}, thick),   // b
            Segment({x + r, m + gap}, {x + r, b - gap}, thick),   // c
            Segment({x + l + gap, b}, {x + r - gap, b}, thick),   // d
            Segment({x + l, m + gap}, {x + l, b - gap}, thick),   // e
            Segment({x + l, t + gap}, {x + l, m - gap}, thick),   // f
            Segment({x + l + gap, m}, {x + r - gap, m}, thick)};  // g
        for (int s = 0; s < 7; ++s) {
            // Bit s of this digit's entry selects segment s, in the a-to-g order of the array
            // above. A set bit paints the segment lit and a clear bit paints it dark.
            painter.setBrush((kSegmentsOf[d] >> s) & 1u ? lit : dark);
            painter.drawPolygon(segments[s]);
        }
    }
    return strip;
}

}  // namespace

// Only the five known names are stored. Any other name returns a null image each time and leaves
// the cache unchanged.
QImage DigitStrip(QStringView name) {
    // Drawn once per name; QImage copies share the pixels.
    static QHash<QString, QImage> cache;
    const QString key = name.toString();
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;

    QImage strip;
    if (key == u"SMALL") strip = SmallStrip();
    else if (key == u"TRAD") strip = TraditionalStrip();
    else if (key == u"TYPO") strip = TypographicalStrip();
    else if (key == u"LED") strip = LedStrip();
    else if (key == u"GOLD") strip = GoldStrip();
    else return {};
    cache.insert(key, strip);
    return strip;
}

}  // namespace movrant
