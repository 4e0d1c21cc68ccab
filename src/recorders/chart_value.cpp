/*
 * Converts raw readings into volts or definition table values, clamping table indices so no lookup
 * leaves the definition's table.
 */
#include "recorders/chart_value.h"

namespace movrant::rec {

int TableIndex(std::int32_t raw) {
    if (raw < 0) return 0;
    // A reading of 700 from a 10-bit board gives the last index, kTableSize - 1.
    if (raw >= kTableSize) return kTableSize - 1;
    return raw;
}

double Volts(std::int32_t raw, double countsPerVolt) { return static_cast<double>(raw) / countsPerVolt; }

double ConvertedValue(std::int32_t raw, int input, const InputScales& scales) {
    if (const SensorDefinition* def = scales.Definition(input)) {
        return def->ValueTable[static_cast<std::size_t>(TableIndex(raw))];
    }
    return Volts(raw, scales.countsPerVolt);
}

double AxisValue(std::int32_t raw, int input, bool definitionAxis, const InputScales& scales) {
    // On a definition axis the clamped reading itself goes to the chart, not the table value: raw
    // 700 gives 255 when the table has 256 entries.
    if (definitionAxis && scales.HasDefinition(input)) return TableIndex(raw);
    return Volts(raw, scales.countsPerVolt);
}

}  // namespace movrant::rec
