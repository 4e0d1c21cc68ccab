/*
 * Converts the raw readings of the two chosen inputs into chart points and label texts under one
 * InputScales, and derives the chart's set-up from the input choice and the board.
 */
#include "recorders/xy_axes.h"

#include "hardware/boards/board_range.h"
#include "recorders/export_text.h"

namespace movrant::rec {

// Each X-Y axis shows exactly one input, so both calls pass true, which the Y-t recorder passes
// only for single-input choices.
XyChartPoint XyChartPointOf(const XyAxes& axes, std::int32_t rawX, std::int32_t rawY) {
    return {AxisValue(rawX, axes.inputX, true, axes.scales), AxisValue(rawY, axes.inputY, true, axes.scales)};
}

std::string XyLabelText(std::int32_t raw, int input, const InputScales& scales, char decimalSeparator) {
    return ExportNumber(ConvertedValue(raw, input, scales), decimalSeparator);
}

namespace {

std::string VoltCaption(int input) {
    std::string caption = "U";
    caption += std::to_string(input);
    caption += " in Volt";
    return caption;
}

}  // namespace

// Each axis is set up on its own: a definition axis gets kDefinitionAxisMax and no caption, and a
// volt axis gets a caption such as "U3 in Volt" and the board's maximum for that input.
XyAxisSetup SetUpXyAxes(int inputX, int inputY, bool defX, bool defY, hw::DeviceKind kind) {
    XyAxisSetup setup;
    setup.kindX = defX ? XyAxisKind::Definition : XyAxisKind::Volts;
    setup.kindY = defY ? XyAxisKind::Definition : XyAxisKind::Volts;
    if (defX) {
        setup.xmax = kDefinitionAxisMax;
    } else {
        setup.captionX = VoltCaption(inputX);
        setup.xmax = hw::VoltAxisMaxForInput(kind, inputX);
    }
    if (defY) {
        setup.ymax = kDefinitionAxisMax;
    } else {
        setup.captionY = VoltCaption(inputY);
        setup.ymax = hw::VoltAxisMaxForInput(kind, inputY);
    }
    return setup;
}

}  // namespace movrant::rec
