#pragma once
// A sensor definition whose value table is easy to check by hand:
// ValueTable[i] = i / 10 - 5 (so raw 0 is -5, raw 255 is 20.5).
#include "definitions/sensor_definition.h"

namespace movrant::rec::test {

inline SensorDefinition TenthsDefinition() {
    SensorDefinition def;
    def.SensorName.Assign("Zehntel");
    def.Unit.Assign("X");
    for (int i = 0; i < kTableSize; ++i) {
        def.ValueTable[static_cast<std::size_t>(i)] = i / 10.0 - 5.0;
        def.PositionTable[static_cast<std::size_t>(i)] = i * 4;
    }
    return def;
}

}  // namespace movrant::rec::test
