#pragma once
// What the needle meter draws on its dial, in drawing order, and where its
// needle points: from the Scale text or from an attached sensor definition.
#include <QString>

#include <cstdint>
#include <vector>

#include "definitions/sensor_definition.h"

namespace movrant {

struct DialItem {
    enum class Kind { Tick, Label };
    Kind kind = Kind::Tick;
    double angle = 0;  // degrees, 45 = left end, 135 = right end
    double from = 0;   // Tick: radius factor where the line starts
    double to = 0;     // Tick: radius factor where it ends
    QString text;      // Label: drawn at kLabelFactor
};

// Scale "0;1;2": n separators give n + 1 evenly spaced long ticks, each with
// its label, and `minor` short ticks between neighbours. A text without ";"
// gives two marks, both labelled with the whole text.
std::vector<DialItem> ScaleDial(const QString& scale, int minor);

// The definition's marks: a long tick where the label has text, a short one
// where it is empty, and the label.
std::vector<DialItem> DefinitionDial(const SensorDefinition& definition);

// Needle angle for a raw value on the plain scale (Value / Max of the arc).
// `max` must be above 0; the meter only accepts values above 1.
double ScaleNeedleAngle(std::int32_t value, std::int32_t max);

// Needle angle through the definition's position table. The table covers raw
// readings 0 to 255 only: a reading beyond it (10-bit boards deliver up to
// 1023) stands at the table's last entry, a negative one at its first.
double DefinitionNeedleAngle(const SensorDefinition& definition, std::int32_t value);

}  // namespace movrant
