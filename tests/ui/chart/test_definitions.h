#pragma once
// Sensor definitions for chart tests, built in code so each test shows the
// marks and table entries it relies on.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "definitions/sensor_definition.h"

namespace movrant::chart_test {

struct Mark {
    double position;
    std::string_view label;  // Windows-1252; empty: a grid line without text
};

inline SensorDefinition MakeDefinition(std::string_view quantity, std::string_view unit,
                                       const std::vector<Mark>& marks) {
    SensorDefinition def;
    def.Quantity.Assign(quantity);
    def.Unit.Assign(unit);
    def.MarkCount = static_cast<std::int32_t>(marks.size());
    for (std::size_t k = 0; k < marks.size(); ++k) {
        def.MarkPositions[k] = marks[k].position;
        def.MarkLabels[k].Assign(marks[k].label);
    }
    return def;
}

// A thermometer-like scale: -20 to 60 degrees over the raw range, with the
// positions of the raw readings bending towards the top (as a real sensor's
// table would), and unlabelled marks between the labelled ones.
inline SensorDefinition Thermometer() {
    SensorDefinition def = MakeDefinition("Temperatur", "\xB0" "C",
                                          {{0.0, "-20"}, {0.125, ""}, {0.25, "0"}, {0.375, ""}, {0.5, "20"},
                                           {0.625, ""}, {0.75, "40"}, {0.875, ""}, {1.0, "60"}});
    for (int i = 0; i < kTableSize; ++i) {
        const double r = i / 255.0;
        def.PositionTable[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(1000 * r * (1.5 - 0.5 * r) + 0.5);
    }
    return def;
}

// A pressure scale with evenly spread readings, for X axes.
inline SensorDefinition Barometer() {
    SensorDefinition def = MakeDefinition("Druck", "hPa",
                                          {{0.0, "950"}, {0.2, "980"}, {0.4, "1010"}, {0.6, "1040"}, {0.8, "1070"},
                                           {1.0, "1100"}, {0.1, ""}, {0.3, ""}, {0.5, ""}, {0.7, ""}, {0.9, ""}});
    for (int i = 0; i < kTableSize; ++i)
        def.PositionTable[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(i * 1000 / 255);
    return def;
}

}  // namespace movrant::chart_test
