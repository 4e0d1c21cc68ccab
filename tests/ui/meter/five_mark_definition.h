#pragma once
// A definition with five marks at 0, 0.25, 0.5, 0.75 and 1, labelled
// "0", "", "50", "", "100": long labelled ticks and short unlabelled ones.
#include "definitions/sensor_definition.h"

namespace movrant::test {

inline SensorDefinition FiveMarkDefinition() {
    SensorDefinition d{};
    const double positions[] = {0, 0.25, 0.5, 0.75, 1};
    const char* labels[] = {"0", "", "50", "", "100"};
    d.MarkCount = 5;
    for (int k = 0; k < 5; ++k) {
        d.MarkPositions[k] = positions[k];
        d.MarkLabels[k].Assign(labels[k]);
    }
    return d;
}

}  // namespace movrant::test
