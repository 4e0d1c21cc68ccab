/*
 * Polls the board on a precise 10 ms Qt timer and keeps the latest reading as a LiveState for the
 * live view. Start reads once before starting the timer; each tick calls ReadBoard, and the first
 * failure stops the timer and runs the lost callback.
 */
#include "cli/board_live_source.h"

#include "hardware/boards/board_range.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/core/clock.h"
#include "hardware/operations.h"

namespace movrant::cli {

BoardLiveSource::BoardLiveSource(std::function<std::string()> recordingText)
    : recordingText_(std::move(recordingText)) {
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(10);
    QObject::connect(&tick_, &QTimer::timeout, [this] {
        if (ReadBoard()) return;
        tick_.stop();
        if (lost_) lost_();
    });
}

void BoardLiveSource::Start(std::function<void()> lost) {
    lost_ = std::move(lost);
    // A board that fails the first reading never starts the timer.
    if (!ReadBoard()) {
        if (lost_) lost_();
        return;
    }
    tick_.start();
}

bool BoardLiveSource::ReadBoard() {
    live::IoReadings readings;
    readings.inputs = hw::ReadInputs();
    if (readings.inputs < 0) return false;
    for (int input = 1; input <= 4; ++input) {
        const int raw = hw::ReadAnalog(input);
        if (raw < 0) return false;
        readings.analog[static_cast<std::size_t>(input - 1)] = raw;
    }
    readings.outputs = hw::LastOutputs();
    readings.timeMs = hw::MsClock();
    const hw::DeviceKind kind = hw::CurrentDeviceKind();
    rec::InputScales scales;
    scales.countsPerVolt = hw::BoardRangeFor(kind).countsPerVolt;
    // The state is replaced only after every reading succeeded, so a failed read leaves State at
    // the last complete reading.
    state_ = live::MakeLiveState(hw::SearchStatusText(kind), readings, scales);
    return true;
}

}  // namespace movrant::cli
