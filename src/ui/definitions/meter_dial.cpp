/*
 * Builds the ticks and labels the needle meter draws, and the needle angle, as degrees on a
 * 90-degree arc from 45 at the left end to 135 at the right. ScaleDial spaces the marks evenly
 * from the semicolon-separated Scale text. DefinitionDial places them where a sensor definition's
 * mark positions say. The two needle functions map a raw value onto the same arc, so the ticks and
 * the needle agree.
 */
#include "ui/definitions/meter_dial.h"

#include <algorithm>

#include "definitions/meter_geometry.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

constexpr double kLeftEnd = 45.0;
constexpr double kRightEnd = 135.0;
constexpr double kArc = 90.0;

DialItem Tick(double angle, double from, double to) {
    return {DialItem::Kind::Tick, angle, from, to, {}};
}

DialItem Label(double angle, QString text) {
    return {DialItem::Kind::Label, angle, 0, 0, std::move(text)};
}

}  // namespace

std::vector<DialItem> ScaleDial(const QString& scale, int minor) {
    const int separators = static_cast<int>(scale.count(u';'));
    const int n = separators == 0 ? 1 : separators;
    std::vector<DialItem> items;
    QStringView rest = scale;
    for (int i = 0; i <= n; ++i) {
        // Mark i sits at i/n of the arc: for "0;1;2", n = 2 gives 45, 90 and 135 degrees.
        double a = kArc * i / n + kLeftEnd;
        items.push_back(Tick(a, kTickInner, kTickLongOuter));
        if (const qsizetype cut = rest.indexOf(u';'); cut >= 0) {
            items.push_back(Label(a, rest.left(cut).toString()));
            rest = rest.mid(cut + 1);
        } else {
            items.push_back(Label(a, rest.toString()));
        }
        // The last mark lands exactly on 135, so no minor ticks follow it. With minor = 1 and n =
        // 2 the step is 90 / 2 / 2 = 22.5, giving ticks at 67.5 and 112.5.
        if (a < kRightEnd) {
            for (int m = 0; m < minor; ++m) {
                a += kArc / n / (minor + 1);
                items.push_back(Tick(a, kTickShortOuter, kTickInner));
            }
        }
    }
    return items;
}

std::vector<DialItem> DefinitionDial(const SensorDefinition& definition) {
    std::vector<DialItem> items;
    const int marks = std::clamp(definition.MarkCount, 0, kMaxMarks);
    for (int k = 0; k < marks; ++k) {
        const double a = kArc * definition.MarkPositions[k] + kLeftEnd;
        const auto& label = definition.MarkLabels[k];
        items.push_back(Tick(a, kTickInner, label.Empty() ? kTickShortOuter : kTickLongOuter));
        items.push_back(Label(a, ToQString(label.View())));
    }
    return items;
}

double ScaleNeedleAngle(std::int32_t value, std::int32_t max) {
    return kArc * value / max + kLeftEnd;
}

double DefinitionNeedleAngle(const SensorDefinition& definition, std::int32_t value) {
    const std::int32_t reading = std::clamp<std::int32_t>(value, 0, kTableSize - 1);
    // A table entry of 1000 puts the needle at the right end; an entry of 500 gives 0.5 × 90 + 45
    // = 90 degrees.
    return kArc * (definition.PositionTable[reading] / 1000.0) + kLeftEnd;
}

}  // namespace movrant
