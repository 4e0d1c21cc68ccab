#pragma once
// How a raw reading becomes a number on a chart, in a label or in an export:
// volts through the board's CountsPerVolt, or the sensor's own value through
// the input's definition.
//
// A definition's tables have 256 entries, for the readings 0 to 255; the
// 10-bit MBAD210 delivers up to 1023 and the CompuLAB USB board up to 259.
// Such a reading lies at or beyond the top of the sensor's table, so it reads
// the entry for 255 (the table's last, largest calibrated value) on a
// definition axis, in labels and in exports alike; a negative reading (never
// stored, since a failed reading ends the tick) would read the entry for 0.
// Nothing ever reads outside the table, and chart and export always agree.
#include <array>
#include <cstdint>

#include "definitions/sensor_definition.h"
#include "hardware/boards/board_range.h"

namespace movrant::rec {

// Inputs A..D: the definition while the input's meter shows it, else null.
using ShownDefinitions = std::array<const SensorDefinition*, 4>;

// What the conversion of a reading depends on, taken at the moment of use.
struct InputScales {
    double countsPerVolt = hw::kStartCountsPerVolt;
    ShownDefinitions definitions{};

    // Input 1 (A) to 4 (D); null for no definition or any other number.
    const SensorDefinition* Definition(int input) const {
        if (input < 1 || input > 4) return nullptr;
        return definitions[static_cast<std::size_t>(input - 1)];
    }
    bool HasDefinition(int input) const { return Definition(input) != nullptr; }
};

// Index into a definition's tables for a raw reading: clamped to 0..255.
int TableIndex(std::int32_t raw);

// raw / countsPerVolt.
double Volts(std::int32_t raw, double countsPerVolt);

// Labels and exports: with a definition for `input` its ValueTable entry (the
// sensor's unit), otherwise volts.
double ConvertedValue(std::int32_t raw, int input, const InputScales& scales);

// What a chart axis is given. On a definition axis (`definitionAxis` and the
// input has a definition) the reading itself, clamped to the table, which the
// chart places through the definition; otherwise volts.
double AxisValue(std::int32_t raw, int input, bool definitionAxis, const InputScales& scales);

// The range of a definition axis: the chart's DEF axes use 0..1000.
inline constexpr double kDefinitionAxisMax = 1000.0;

}  // namespace movrant::rec
