/*
 * Builds a viewer's state from one I/O reading: inputs A to D each get their letter, raw count,
 * converted value and unit, and the device text is turned into UTF-8.
 */
#include "liveview/live_state.h"

#include "common/text_codec.h"

namespace movrant::live {

LiveState MakeLiveState(std::string_view deviceText, const IoReadings& readings, const rec::InputScales& scales) {
    LiveState state;
    state.device = Win1252ToUtf8(deviceText);
    for (int input = 1; input <= 4; ++input) {
        AnalogInput& a = state.analog[static_cast<std::size_t>(input - 1)];
        a.label = std::string(1, static_cast<char>('A' + input - 1));
        a.raw = readings.analog[static_cast<std::size_t>(input - 1)];
        a.value = rec::ConvertedValue(a.raw, input, scales);
        const SensorDefinition* def = scales.Definition(input);
        // An input with no definition keeps its value in volts, so its unit falls back to "V".
        a.unit = def ? Win1252ToUtf8(def->Unit.View()) : std::string("V");
    }
    state.inputs = readings.inputs;
    state.outputs = readings.outputs;
    state.timeMs = readings.timeMs;
    return state;
}

}  // namespace movrant::live
