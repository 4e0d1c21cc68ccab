#pragma once
// The start switch every recorder answers to, on the pages and on the
// command line alike: two positions, the top one records, the bottom one,
// where every switch starts, stops. A page's switch is a slider whose value
// is the position's number.
namespace movrant::rec {

enum class StartSwitch : int {
    kRun = 0,   // the top position
    kStop = 1,  // the bottom position
};

// A slider's value as a position: 0 runs; the bottom, and anything a slider
// of another range might give, stops.
constexpr StartSwitch StartSwitchAt(int value) { return value == 0 ? StartSwitch::kRun : StartSwitch::kStop; }

// The slider value that shows `position`.
constexpr int SwitchValue(StartSwitch position) { return static_cast<int>(position); }

// What a move of the switch asks of the page. Each recorder says what a
// start and a stop do to its records.
enum class SwitchOutcome {
    kUnchanged,  // the position handled last: nothing to do
    kStarted,
    kStopped,
};

}  // namespace movrant::rec
