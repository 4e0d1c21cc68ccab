#include "hardware/boards/board_range.h"

namespace movrant::hw {
namespace {

// Most boards measure 0 to 5 V in 255 steps; the DL410 has half that range,
// the MBAD210 ten volts in 1023 steps on its inputs A and B (C and D keep the
// standard scale, so its row covers two meters only).
constexpr BoardRange kStandardRange{kStartCountsPerVolt, "0;1;2;3;4;5", 255, 4, 5.0};
constexpr BoardRange kDl410Range{102.0, "0;0,5;1;1,5;2;2,5", 255, 4, 2.5};
constexpr BoardRange kMbad210Range{102.3, "0;2;4;6;8;10", 1024, 2, 10.0};

constexpr unsigned kTenVoltInputs = 0b0011;  // MBAD210 inputs A and B

}  // namespace

const BoardRange& StandardBoardRange() { return kStandardRange; }

const BoardRange& BoardRangeFor(DeviceKind kind) {
    if (kind == kDl410) return kDl410Range;
    if (kind == kMbad210) return kMbad210Range;
    return kStandardRange;
}

double VoltAxisMax(DeviceKind kind, unsigned inputMask) {
    const bool onlyTenVoltInputs = inputMask != 0 && (inputMask & ~kTenVoltInputs) == 0;
    return kind == kMbad210 && onlyTenVoltInputs ? 10.0 : 5.0;
}

double VoltAxisMaxForInput(DeviceKind kind, int input) {
    if (input < 1 || input > 4) return 5.0;
    return VoltAxisMax(kind, 1u << (input - 1));
}

}  // namespace movrant::hw
