// The frames of the live feed: each holds exactly what changed since the last.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "liveview/live_documents.h"
#include "liveview/live_frames.h"

namespace {

using namespace movrant::live;
using movrant::rec::YtChannel;
using movrant::rec::YtSample;

// Only timeMs differs between calls, so StateAt(20) after StateAt(10) is a changed state that
// Advance must report. The four analog inputs are named A to D, with raw value 0, value 0.0 and
// unit "V".
LiveState StateAt(std::uint32_t timeMs) {
    LiveState s;
    s.device = "Hardware: Keine, Simulation";
    for (int i = 0; i < 4; ++i) s.analog[static_cast<std::size_t>(i)] = {std::string(1, static_cast<char>('A' + i)), 0, 0.0, "V"};
    s.timeMs = timeMs;
    return s;
}

class LiveFramesTest : public ::testing::Test {
protected:
    // Each call hands the fixture's current state_ and log_ to the frames. A test changes one of
    // them and then reads the next frame; nullopt means there is nothing to send.
    std::optional<std::string> Advance() { return frames_.Advance(state_, log_); }

    LiveFrames frames_;
    LiveState state_ = StateAt(10);
    RecordingLog log_;
};

TEST_F(LiveFramesTest, TheFirstAdvanceCarriesEverythingThenOnlyChanges) {
    log_.Start(YtSetup(YtChannel::A, 51.0));
    log_.Append(YtSample{1, 2, 3, 4, 0});
    // The first frame holds the whole state and the whole recording, including the sample appended
    // before it.
    EXPECT_EQ(Advance(), "{\"state\": " + StateJson(state_) + ", \"recording\": " + RecordingJson(log_) + "}");
    EXPECT_EQ(Advance(), std::nullopt) << "nothing changed";

    log_.Append(YtSample{5, 6, 7, 8, 20});
    log_.Append(YtSample{9, 10, 11, 12, 40});
    // Only the two records appended since the last Advance are sent. Each is written as [timeMs,
    // a, b, c, d], so YtSample{5, 6, 7, 8, 20} becomes [20, 5, 6, 7, 8].
    EXPECT_EQ(Advance(), "{\"records\": [[20, 5, 6, 7, 8], [40, 9, 10, 11, 12]]}");

    state_ = StateAt(20);
    EXPECT_EQ(Advance(), "{\"state\": " + StateJson(state_) + "}");
}

TEST_F(LiveFramesTest, AStopSendsTheHeaderWithTheLastRecords) {
    log_.Start(YtSetup(YtChannel::AB, 51.0));
    (void)Advance();
    log_.Append(YtSample{1, 2, 3, 4, 0});
    log_.Stop();
    // A record appended just before Stop travels in the same frame as the header that says running
    // false, so it is not lost with the stop.
    EXPECT_EQ(Advance(),
              "{\"recording\": {\"kind\": \"yt\", \"running\": false, \"id\": 1, \"inputs\": \"AB\", "
              "\"counts_per_volt\": 51}, \"records\": [[0, 1, 2, 3, 4]]}");
}

TEST_F(LiveFramesTest, ANewRecordingReplacesTheOldOneWithItsRecords) {
    log_.Start(YtSetup(YtChannel::A, 51.0));
    log_.Append(YtSample{1, 2, 3, 4, 0});
    (void)Advance();
    log_.Start(YtSetup(YtChannel::A, 51.0));
    log_.Append(YtSample{7, 7, 7, 7, 0});
    // Starting again replaces the log, so the frame carries the new recording whole rather than a
    // records delta.
    EXPECT_EQ(Advance(), "{\"recording\": " + RecordingJson(log_) + "}");
}

TEST_F(LiveFramesTest, AJoiningViewerGetsTheStateAndTheWholeRecordingOfTheLastAdvance) {
    log_.Start(YtSetup(YtChannel::A, 51.0));
    for (int i = 0; i < 3; ++i) log_.Append(YtSample{i, i, i, i, i * 20});
    (void)Advance();
    log_.Append(YtSample{3, 3, 3, 3, 60});
    (void)Advance();
    // First builds a full frame from the state of the last Advance and the log's whole recording,
    // so all four records reach a viewer that joins late.
    EXPECT_EQ(frames_.First(log_), "{\"state\": " + StateJson(state_) + ", \"recording\": " + RecordingJson(log_) + "}");
}

}  // namespace
