#pragma once
// The rulers of linear and logarithmic axes: where the ticks lie and what
// their labels read, computed together, since a label's digits depend on its
// neighbours (two ticks must not print the same text). The axis routines in
// ui/chart only place what a ruler returns.
#include <string>
#include <vector>

#include "chart_model/chart_types.h"

namespace movrant {

// A step so small that it no longer advances the tick value, or a range
// running to infinity, would otherwise keep a ruler going for ever; this
// many ticks (or decades) already fill any grid solid.
inline constexpr int kMaxTicks = 4096;

struct RulerTick {
    double value = 0;
    std::string label;

    bool operator==(const RulerTick&) const = default;
};

// Linear X axis: from min by step while the value stays within max + 1 %
// (so a maximum just short of a step still gets its label).
std::vector<RulerTick> XLinearRuler(double min, double max, double step);

// Linear Y axis: as X, with wider labels. In md05 the ticks stop strictly
// below max, where the top border takes the last grid line's place.
std::vector<RulerTick> YLinearRuler(double min, double max, double step, TDiaMode mode);

// One labelled decade of a logarithmic axis and the grid lines that belong
// to it: 2 to 10 times its value, as far as max + 1 %.
struct RulerDecade {
    RulerTick tick;
    std::vector<double> lines;

    bool operator==(const RulerDecade&) const = default;
};

struct LogRuler {
    std::vector<RulerDecade> decades;
    RulerTick end;  // the maximum, labelled once more at the axis's end

    bool operator==(const LogRuler&) const = default;
};

// Logarithmic X axis: the decades are powers of ten, from the one nearest
// min up to the last at or below max.
LogRuler XLogRuler(double min, double max);

// Logarithmic Y axis: the decades start at min itself (2, 20, 200 ...); each
// lies below max.
LogRuler YLogRuler(double min, double max);

}  // namespace movrant
