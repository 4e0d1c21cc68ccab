#pragma once
// What a board's converter range means for everything that shows or exports
// volts: counts per volt, the meters' scale and maximum, and the chart range
// the board set-up gives the recorders. One table, read by the window's board
// set-up, the recorders and the command line.
#include "hardware/core/device_kind.h"

namespace movrant::hw {

struct BoardRange {
    double countsPerVolt;    // raw counts per volt
    const char* meterScale;  // the meters' scale text (Windows-1252, ASCII here)
    int meterMax;            // the meters' raw maximum
    int meterCount;          // the row applies to meters A.. up to this many
    double chartMax;         // Y-t Ymax, X-Y Xmax and Ymax after a board set-up
};

// CountsPerVolt before any board set-up: the program starts on this row.
inline constexpr double kStartCountsPerVolt = 51.0;

// The row every set-up starts from (all boards not listed, and the simulation).
const BoardRange& StandardBoardRange();

// The row of `kind`: the DL410 and the MBAD210 have their own; every other
// kind, the simulation included, has the standard row.
const BoardRange& BoardRangeFor(DeviceKind kind);

// Volt range of a recorder axis that shows the inputs in `inputMask` (bit 0
// input A .. bit 3 input D): 10 V on the MBAD210 when only its 10-volt inputs
// A and B are shown, 5 V otherwise. An empty mask gives 5.
double VoltAxisMax(DeviceKind kind, unsigned inputMask);

// The same for one input, 1 (A) to 4 (D).
double VoltAxisMaxForInput(DeviceKind kind, int input);

}  // namespace movrant::hw
