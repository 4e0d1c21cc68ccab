/*
 * Feeds the live browser view from what the recorder reads, without touching the board itself.
 * Begin keeps the start data and starts a log for the kind. Take appends each sample to that log,
 * keeps the latest raw value of each input it carries, and adds the record's line to the export
 * text. NextSweep starts a fresh log and text, and Finish stops the log. State combines the kept
 * readings with the board's last outputs and clock. EventLoopWait lets the Qt event loop run
 * between ticks.
 */
#include "cli/record/live_sink.h"

#include <time.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <variant>

#include "hardware/boards/search_status_text.h"
#include "hardware/operations.h"
#include "liveview/live_state.h"

namespace movrant::cli {
namespace {

// The longest slice the event loop runs before Ctrl+C is looked at again.
constexpr long long kSliceNs = 50'000'000;

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

}  // namespace

void LiveSink::StartRecording() {
    switch (options_.kind) {
        case RecordKind::kYt: log_.Start(live::YtSetup(options_.channel, start_.countsPerVolt)); break;
        case RecordKind::kBit: log_.Start(live::BitSetup()); break;
        case RecordKind::kXy: log_.Start(live::XySetup(options_.inputX, options_.inputY, start_.countsPerVolt)); break;
    }
    // Cleared together with the new log, so each sweep's export holds only its own lines.
    text_.clear();
}

SinkAnswer LiveSink::Begin(const RecordingStart& start) {
    start_ = start;
    StartRecording();
    return {};
}

SinkAnswer LiveSink::Take(const KeptRecord& record) {
    std::visit(
        [this](const auto& sample) {
            using Sample = std::decay_t<decltype(sample)>;
            log_.Append(sample);
            if constexpr (std::is_same_v<Sample, rec::YtSample>) {
                // A Y-t sample carries all four inputs. Bit samples replace the digital inputs,
                // and X-Y samples only the two chosen inputs, so the other inputs keep their last
                // values.
                for (int input = 1; input <= 4; ++input)
                    readings_.analog[static_cast<std::size_t>(input - 1)] = sample.Raw(input);
            } else if constexpr (std::is_same_v<Sample, rec::BitSample>) {
                readings_.inputs = sample.Inputs;
            } else {
                // inputX and inputY are 1 to 4, so the index is 0 to 3.
                readings_.analog[static_cast<std::size_t>(options_.inputX - 1)] = sample.RawX;
                readings_.analog[static_cast<std::size_t>(options_.inputY - 1)] = sample.RawY;
            }
        },
        record.sample);
    text_ += record.line;
    return {};
}

void LiveSink::NextSweep(long long) { StartRecording(); }

SinkAnswer LiveSink::Finish(RecordEnd) {
    log_.Stop();
    return {};
}

live::LiveState LiveSink::State() const {
    live::IoReadings readings = readings_;
    readings.outputs = hw::LastOutputs();
    readings.timeMs = hw::MsClock();
    return live::MakeLiveState(hw::SearchStatusText(start_.deviceKind), readings,
                               start_.scales ? *start_.scales : rec::InputScales{});
}

void EventLoopWait::Until(long long deadlineNs) {
    // Waits at most 50 ms per call. A deadline 200 ms away gives a 50 ms slice, and a deadline
    // already passed returns at once without running the loop.
    const long long slice = std::min(deadlineNs - NowNs(), kSliceNs);
    if (slice <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Rounds up to whole milliseconds: 1 ns waits 1 ms, and a full slice of 50,000,000 ns waits 50
    // ms.
    timer.start(static_cast<int>((slice + 999'999) / 1'000'000));
    loop.exec();
}

// Handles pending events without waiting for new ones.
void EventLoopWait::Between() { QCoreApplication::processEvents(); }

}  // namespace movrant::cli
