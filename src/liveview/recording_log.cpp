/*
 * Keeps the live recording as one flat vector of numbers, a fixed count per record set by its
 * kind, so record i starts at i times the width. Start clears it and counts up the id, Append adds
 * records only while a recording of their kind runs, and FirstAfter finds where a viewer's "since"
 * leaves off.
 */
#include "liveview/recording_log.h"

#include <algorithm>

namespace movrant::live {
namespace {

std::size_t WidthOf(RecordingKind kind) {
    switch (kind) {
        case RecordingKind::kYt: return 5;
        case RecordingKind::kBit: return 2;
        case RecordingKind::kXy: return 3;
        case RecordingKind::kNone: break;
    }
    return 0;
}

std::string InputLetter(int input) { return std::string(1, static_cast<char>('A' + input - 1)); }

}  // namespace

std::string_view RecordingKindName(RecordingKind kind) {
    switch (kind) {
        case RecordingKind::kYt: return "yt";
        case RecordingKind::kBit: return "bit";
        case RecordingKind::kXy: return "xy";
        case RecordingKind::kNone: break;
    }
    return "none";
}

RecordingSetup YtSetup(rec::YtChannel channel, double countsPerVolt) {
    RecordingSetup setup{RecordingKind::kYt, "", countsPerVolt};
    // Input n is drawn when bit n-1 of the channel's mask is set, so a mask with bits 0 and 2 set
    // gives "AC".
    const unsigned mask = rec::YtChannelInputs(channel);
    for (int input = 1; input <= 4; ++input) {
        if (mask & (1u << (input - 1))) setup.inputs += InputLetter(input);
    }
    return setup;
}

RecordingSetup BitSetup() { return RecordingSetup{RecordingKind::kBit, "", hw::kStartCountsPerVolt}; }

RecordingSetup XySetup(int inputX, int inputY, double countsPerVolt) {
    return RecordingSetup{RecordingKind::kXy, InputLetter(inputX) + InputLetter(inputY), countsPerVolt};
}

void RecordingLog::Start(const RecordingSetup& setup) {
    ++id_;
    setup_ = setup;
    // A setup of kind none still clears the records and counts up the id, but every Append is then
    // ignored.
    running_ = setup.kind != RecordingKind::kNone;
    width_ = WidthOf(setup.kind);
    values_.clear();
}

void RecordingLog::Stop() { running_ = false; }

void RecordingLog::AppendValues(std::initializer_list<std::int32_t> values, RecordingKind kind) {
    if (setup_.kind != kind || !running_) return;
    values_.insert(values_.end(), values);
}

void RecordingLog::Append(const rec::YtSample& s) {
    AppendValues({s.TimeMs, s.RawA, s.RawB, s.RawC, s.RawD}, RecordingKind::kYt);
}

void RecordingLog::Append(const rec::BitSample& s) { AppendValues({s.TimeMs, s.Inputs}, RecordingKind::kBit); }

void RecordingLog::Append(const rec::XyPoint& p) {
    // The key of an X-Y point is the record count before it is added, so the first point gets 0,
    // the next 1.
    AppendValues({static_cast<std::int32_t>(Count()), p.RawX, p.RawY}, RecordingKind::kXy);
}

// Binary search for the first key above since: with keys 10, 20, 30 and since 20 it returns 2; a
// since below every key gives 0, one above every key gives Count().
std::size_t RecordingLog::FirstAfter(std::int64_t since) const {
    std::size_t lo = 0, hi = Count();
    // Keys never fall within a recording: times are read from one sweep
    // clock, indexes count up.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (static_cast<std::int64_t>(Record(mid)[0]) > since) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

}  // namespace movrant::live
