#pragma once
// The recording the live view shows: a copy of the kept records of the one
// recorder that feeds it, in the order they were kept. The front end calls
// Start when a sweep or an X-Y recording starts, Append for every kept
// record and Stop when it ends; the server only reads. Everything happens on
// the front end's event-loop thread, so nothing here locks.
//
// Each record starts with its key, the order the viewers ask by ("since"):
//   Y-t  [t_ms, rawA, rawB, rawC, rawD]
//   bit  [t_ms, inputs]
//   X-Y  [index, rawX, rawY]  (points carry no time; the index counts from 0)
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/boards/board_range.h"
#include "recorders/samples.h"
#include "recorders/xy_recorder.h"
#include "recorders/yt_channel.h"

namespace movrant::live {

enum class RecordingKind { kNone, kYt, kBit, kXy };

// "none", "yt", "bit", "xy": the names the documents use.
std::string_view RecordingKindName(RecordingKind kind);

// What a viewer needs to draw the records as the recorder does.
struct RecordingSetup {
    RecordingKind kind = RecordingKind::kNone;
    // Y-t: the inputs the channel choice draws ("A", "AB", "ABCD", ...);
    // X-Y: the X input, then the Y input ("AB"); bit: empty.
    std::string inputs;
    double countsPerVolt = hw::kStartCountsPerVolt;
};

RecordingSetup YtSetup(rec::YtChannel channel, double countsPerVolt);
RecordingSetup BitSetup();
// inputX, inputY: 1 (A) .. 4 (D).
RecordingSetup XySetup(int inputX, int inputY, double countsPerVolt);

class RecordingLog {
public:
    // A new recording: the records of the last one are gone, it runs.
    void Start(const RecordingSetup& setup);
    // A kept record of the running recording's kind; others are ignored.
    void Append(const rec::YtSample& sample);
    void Append(const rec::BitSample& sample);
    void Append(const rec::XyPoint& point);
    // The recording ended; its records stay until the next Start.
    void Stop();

    // Counts the recordings started so far: a viewer that saw another
    // number drops what it holds. 0 before the first Start.
    std::uint64_t Id() const { return id_; }
    const RecordingSetup& Setup() const { return setup_; }
    bool Running() const { return running_; }
    std::size_t Count() const { return width_ == 0 ? 0 : values_.size() / width_; }
    // Numbers per record: 5, 2 or 3 by kind; 0 before the first Start.
    std::size_t Width() const { return width_; }
    std::span<const std::int32_t> Record(std::size_t index) const {
        return std::span<const std::int32_t>(values_).subspan(index * width_, width_);
    }
    // The index of the first record whose key is above `since`.
    std::size_t FirstAfter(std::int64_t since) const;

private:
    void AppendValues(std::initializer_list<std::int32_t> values, RecordingKind kind);

    std::uint64_t id_ = 0;
    RecordingSetup setup_;
    bool running_ = false;
    std::size_t width_ = 0;
    std::vector<std::int32_t> values_;
};

}  // namespace movrant::live
