/*
 * Draws the 13 x 13 lamp pictures by name and caches each one after its first request. LedPicture
 * matches the name against every shape's base name followed by one of four suffixes. DrawPicture
 * then rasterises the shape's vector outline into a pixel mask and fills a Picture with the role
 * colours. AddEdge adds a bevel and a small glint. Only the four role colours are ever written, so
 * the lamp can later swap them for real colours.
 */
#include "ui/widgets/led_pictures.h"

#include <QHash>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <optional>

#include "ui/widgets/led_types.h"

namespace movrant {
namespace {

// Default3D shades every edge gray with the glint toward the upper left. Raised lights the
// upper-left edge white, and Lowered lights the lower-right edge and moves the glint there. Flat
// keeps only the dithered body.
enum class Edge { Default3D, Raised, Lowered, Flat };

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath Ellipse(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

// Outlines in picture coordinates: pixel (x, y) covers [x, x+1) x [y, y+1).
QPainterPath ShapeOutline(TLedType type) {
    switch (type) {
        case TLedType::ltDiamond: return Polygon({{6.5, 0.2}, {12.8, 6.5}, {6.5, 12.8}, {0.2, 6.5}});
        case TLedType::ltEllipsHrz: return Ellipse({0.2, 2.2, 12.6, 8.6});
        case TLedType::ltEllipsVrt: return Ellipse({2.2, 0.2, 8.6, 12.6});
        // A crescent: a 12-pixel circle minus an 11-pixel circle. Shifting the cut circle right
        // leaves the left side, and ltMoonRight's cut at -3 leaves the right side.
        case TLedType::ltMoonLeft: return Ellipse({0.5, 0.5, 12, 12}) - Ellipse({5.0, 1.0, 11, 11});
        case TLedType::ltMoonRight: return Ellipse({0.5, 0.5, 12, 12}) - Ellipse({-3.0, 1.0, 11, 11});
        case TLedType::ltParallelBck: return Polygon({{0, 2}, {8, 2}, {13, 11}, {5, 11}});
        case TLedType::ltParallelFwd: return Polygon({{5, 2}, {13, 2}, {8, 11}, {0, 11}});
        case TLedType::ltPentagon:
            return Polygon({{6.5, 0.4}, {12.7, 4.9}, {10.3, 12.4}, {2.7, 12.4}, {0.3, 4.9}});
        case TLedType::ltRound: return Ellipse({0.2, 0.2, 12.6, 12.6});
        case TLedType::ltRectangleHrz: return Polygon({{0, 3}, {13, 3}, {13, 10}, {0, 10}});
        case TLedType::ltRectangleVrt: return Polygon({{3, 0}, {10, 0}, {10, 13}, {3, 13}});
        case TLedType::ltSquare: return Polygon({{0, 0}, {13, 0}, {13, 13}, {0, 13}});
        case TLedType::ltTriangleDwn: return Polygon({{0.5, 1.0}, {12.5, 1.0}, {6.5, 12.6}});
        case TLedType::ltTriangleLeft: return Polygon({{0.4, 6.5}, {12.0, 0.5}, {12.0, 12.5}});
        case TLedType::ltTriangleRight: return Polygon({{1.0, 0.5}, {12.6, 6.5}, {1.0, 12.5}});
        case TLedType::ltTriangleUp: return Polygon({{6.5, 0.4}, {12.5, 12.0}, {0.5, 12.0}});
    }
    // Only a value outside the enum reaches this line; it falls back to a round outline.
    return Ellipse({0.5, 0.5, 12, 12});
}

using Mask = std::array<std::array<bool, kLedSize>, kLedSize>;  // [y][x]

// A pixel belongs to the shape when more than half of its area does
// (sampled 4 x 4): half-covered pixels at the tips of a round shape would
// stick out as single-pixel nubs.
Mask Rasterise(const QPainterPath& outline) {
    // Sixteen samples sit at the centres of a 4 x 4 sub-grid. A pixel needs at least 9 hits, so an
    // exactly half-covered pixel with 8 of 16 stays outside.
    Mask mask{};
    for (int y = 0; y < kLedSize; ++y)
        for (int x = 0; x < kLedSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += outline.contains(QPointF(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4));
            mask[y][x] = hits > 8;
        }
    return mask;
}

class Picture {
public:
    // The checkerboard parity (x + y) is fixed to the picture grid, so every shape shows the same
    // dither pattern.
    explicit Picture(const Mask& mask) : mask_(mask), image_(kLedSize, kLedSize, QImage::Format_RGB32) {
        for (int y = 0; y < kLedSize; ++y)
            for (int x = 0; x < kLedSize; ++x) {
                // The body dithers silver with gray, so a lit lamp shows its
                // colour in a fine checkerboard.
                const QColor& c = !Inside(x, y) ? kLedOutsideRole
                                  : (x + y) % 2 == 0 ? kLedBodyRole : kLedShadeRole;
                image_.setPixelColor(x, y, c);
            }
    }

    void AddEdge(Edge edge) {
        if (edge == Edge::Flat) return;
        // For Default3D neither comparison picks white, so both edge colours are gray.
        const QColor& upperLeft = edge == Edge::Raised ? kLedLightRole : kLedShadeRole;
        const QColor& lowerRight = edge == Edge::Lowered ? kLedLightRole : kLedShadeRole;
        for (int y = 0; y < kLedSize; ++y)
            for (int x = 0; x < kLedSize; ++x) {
                if (!Inside(x, y)) continue;
                // A body pixel is an upper-left edge when its left or top neighbour is outside,
                // and a lower-right edge when its right or bottom neighbour is outside. Inside
                // treats anything beyond the picture border as outside.
                const bool ul = !Inside(x - 1, y) || !Inside(x, y - 1);
                const bool lr = !Inside(x + 1, y) || !Inside(x, y + 1);
                // A one-pixel-thin part is both: there the light edge wins.
                if (ul && lr) image_.setPixelColor(x, y, edge == Edge::Lowered ? lowerRight : upperLeft);
                else if (ul) image_.setPixelColor(x, y, upperLeft);
                else if (lr) image_.setPixelColor(x, y, lowerRight);
            }
        // Flat has already returned above, so only edged pictures get the glint. Lowered places it
        // toward the lower right.
        AddHighlight(edge == Edge::Lowered);
    }

    const QImage& Image() const { return image_; }

private:
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < kLedSize && y < kLedSize && mask_[y][x];
    }
    // An interior pixel has all four neighbours inside, so it is never an edge pixel and the glint
    // cannot cover the bevel.
    bool Interior(int x, int y) const {
        return Inside(x, y) && Inside(x - 1, y) && Inside(x + 1, y) && Inside(x, y - 1) &&
               Inside(x, y + 1);
    }

    // A three-pixel glint a quarter of the way in from the lit corner.
    void AddHighlight(bool lowerRight) {
        // This is the mask's bounding box. maxX stays -1 for an empty mask, and the check below
        // then skips the glint.
        int minX = kLedSize, minY = kLedSize, maxX = -1, maxY = -1;
        for (int y = 0; y < kLedSize; ++y)
            for (int x = 0; x < kLedSize; ++x)
                if (Inside(x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        if (maxX < 0) return;
        const int sign = lowerRight ? 1 : -1;
        // The target is the centre shifted by a quarter of the span. For example, minX 0 and maxX
        // 12 give centre 6 and (12 + 2) / 4 = 3, so wantX is 3 for the upper-left glint and 9 for
        // the lower-right one.
        const int wantX = (minX + maxX) / 2 + sign * (maxX - minX + 2) / 4;
        const int wantY = (minY + maxY) / 2 + sign * (maxY - minY + 2) / 4;
        std::optional<QPoint> anchor;
        int best = 0;
        for (int y = 0; y < kLedSize; ++y)
            for (int x = 0; x < kLedSize; ++x) {
                if (!Interior(x, y)) continue;
                const int d = (x - wantX) * (x - wantX) + (y - wantY) * (y - wantY);
                // This finds the interior pixel closest to the target by squared distance. Only a
                // strictly smaller distance replaces the anchor, so a tie keeps the first pixel in
                // row order.
                if (!anchor || d < best) anchor = QPoint(x, y), best = d;
            }
        if (!anchor) return;
        // The steps point away from the lit corner, toward the centre. For example, an upper-left
        // anchor of (3, 3) lights (3, 3), (4, 3) and (3, 4), but only the ones that are interior.
        for (const QPoint step : {QPoint(0, 0), QPoint(-sign, 0), QPoint(0, -sign)}) {
            const QPoint p = *anchor + step;
            if (Interior(p.x(), p.y())) image_.setPixelColor(p, kLedLightRole);
        }
    }

    Mask mask_;
    QImage image_;
};

QImage DrawPicture(TLedType type, Edge edge) {
    Picture picture(Rasterise(ShapeOutline(type)));
    picture.AddEdge(edge);
    return picture.Image();
}

}  // namespace

// Only names that match are cached. An unknown name is searched again on every call and returns a
// null image.
QImage LedPicture(const QString& name) {
    static QHash<QString, QImage> cache;
    if (const auto found = cache.constFind(name); found != cache.constEnd()) return *found;

    struct Variant {
        const char* suffix;
        Edge edge;
    };
    // The suffix is compared exactly, so the empty suffix (Default3D) matches only the bare base
    // name, not a longer name.
    static constexpr std::array<Variant, 4> kVariants = {{{"", Edge::Default3D},
                                                          {"3DUP", Edge::Raised},
                                                          {"3DDWN", Edge::Lowered},
                                                          {"FLAT", Edge::Flat}}};
    for (int t = 0; t < kLedTypeCount; ++t) {
        const auto type = static_cast<TLedType>(t);
        const QString base = LedBaseName(type);
        // Only names that start with this base are tried, and the remainder must equal one suffix
        // in full.
        if (!name.startsWith(base)) continue;
        const QStringView suffix = QStringView(name).mid(base.size());
        for (const Variant& v : kVariants) {
            if (suffix != QLatin1String(v.suffix)) continue;
            const QImage picture = DrawPicture(type, v.edge);
            cache.insert(name, picture);
            return picture;
        }
    }
    return {};
}

}  // namespace movrant
