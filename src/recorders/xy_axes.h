#pragma once
// The two axes of the X-Y recorder: which input each shows and what follows
// from it: where a raw reading sits on the chart, the chart's set-up, and the
// text a label shows.
#include <cstdint>
#include <optional>
#include <string>

#include "hardware/core/device_kind.h"
#include "recorders/chart_value.h"

namespace movrant::rec {

// A point in chart values: volts on a volt axis, the raw reading itself on a
// definition axis (the chart maps it through the definition).
struct XyChartPoint {
    double x = -1.0;
    double y = -1.0;
    friend bool operator==(const XyChartPoint&, const XyChartPoint&) = default;
};

// The inputs the axes show, 1 (A) to 4 (D), and how readings convert now. An
// axis is a definition axis when its input has a definition in `scales`.
struct XyAxes {
    int inputX = 1;
    int inputY = 2;
    InputScales scales;
};

XyChartPoint XyChartPointOf(const XyAxes& axes, std::int32_t rawX, std::int32_t rawY);

// A label's text for a raw reading of `input`: its converted value with two
// decimals and `decimalSeparator`, no unit ("-1234,50").
std::string XyLabelText(std::int32_t raw, int input, const InputScales& scales, char decimalSeparator);

// The chart's set-up for a choice of inputs, as plain data the page applies.
enum class XyAxisKind { Volts, Definition };

struct XyAxisSetup {
    XyAxisKind kindX = XyAxisKind::Volts;
    XyAxisKind kindY = XyAxisKind::Volts;
    // Volt axes get "U" + input + " in Volt"; a definition axis keeps the
    // caption it has, since the chart labels it from the definition.
    std::optional<std::string> captionX;
    std::optional<std::string> captionY;
    double xmax = 5.0;
    double ymax = 5.0;
};

// `inputX`, `inputY` 1 to 4; `defX`, `defY` whether those inputs have a
// definition; `kind` the board in force (the MBAD210 measures ten volts on
// its inputs A and B).
XyAxisSetup SetUpXyAxes(int inputX, int inputY, bool defX, bool defY, hw::DeviceKind kind);

}  // namespace movrant::rec
