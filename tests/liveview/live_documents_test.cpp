// The state and recording documents as viewers read them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "liveview/json_text.h"
#include "liveview/live_documents.h"
#include "liveview/live_state.h"
#include "liveview/recording_log.h"

namespace {

using namespace movrant::live;
using movrant::SensorDefinition;
using movrant::rec::BitSample;
using movrant::rec::InputScales;
using movrant::rec::XyPoint;
using movrant::rec::YtChannel;
using movrant::rec::YtSample;

// Raw readings shared by the state tests: 127, 0, 255 and 51 on A to D, inputs 5 and a time of
// 81234 ms.
IoReadings Readings() {
    IoReadings r;
    r.inputs = 5;
    r.analog = {127, 0, 255, 51};
    r.outputs = 0;
    r.timeMs = 81234;
    return r;
}

TEST(StateDocument, SimulationInVoltsAsTheMetersShowIt) {
    const LiveState state = MakeLiveState("Hardware: Keine, Simulation", Readings(), InputScales{});
    // At 51 counts per volt, 127 gives 2.490, shown as 2.49, and 255 gives exactly 5.00; values
    // are written with two decimals, raw counts and time with none.
    EXPECT_EQ(StateJson(state),
              "{\"device\": \"Hardware: Keine, Simulation\", \"analog\": ["
              "{\"label\": \"A\", \"raw\": 127, \"value\": 2.49, \"unit\": \"V\"}, "
              "{\"label\": \"B\", \"raw\": 0, \"value\": 0.00, \"unit\": \"V\"}, "
              "{\"label\": \"C\", \"raw\": 255, \"value\": 5.00, \"unit\": \"V\"}, "
              "{\"label\": \"D\", \"raw\": 51, \"value\": 1.00, \"unit\": \"V\"}], "
              "\"inputs\": 5, \"outputs\": 0, \"time_ms\": 81234}");
}

TEST(StateDocument, AnInputWithADefinitionShowsItsValueAndUnitInUtf8) {
    SensorDefinition celsius;
    celsius.Unit.Assign("\xB0" "C");  // Windows-1252 degree sign
    // ValueTable maps a raw count to the value shown; only index 127 is set here, the count that
    // input A reads.
    celsius.ValueTable[127] = 21.125;  // a half: rounds away from zero
    SensorDefinition below;
    below.Unit.Assign("m");
    below.ValueTable[255] = -0.125;
    InputScales scales;
    scales.countsPerVolt = 102.0;
    scales.definitions[0] = &celsius;
    scales.definitions[2] = &below;
    const LiveState state = MakeLiveState("Hardware: Keine, Simulation", Readings(), scales);
    const std::string json = StateJson(state);
    // The 8-bit degree sign comes out as the UTF-8 pair C2 B0; the literal is split so the hex
    // escape does not take in the following C.
    EXPECT_NE(json.find("{\"label\": \"A\", \"raw\": 127, \"value\": 21.13, \"unit\": \"\xC2\xB0" "C\"}"), std::string::npos)
        << json;
    // Rounding away from zero also holds below zero: -0.125 becomes -0.13.
    EXPECT_NE(json.find("{\"label\": \"C\", \"raw\": 255, \"value\": -0.13, \"unit\": \"m\"}"), std::string::npos) << json;
    // Inputs without a definition go through the board's counts per volt.
    EXPECT_NE(json.find("{\"label\": \"D\", \"raw\": 51, \"value\": 0.50, \"unit\": \"V\"}"), std::string::npos) << json;
}

TEST(JsonText, NumbersStayJson) {
    // Whole numbers lose their fraction, and NaN and infinity, which JSON cannot hold, become
    // null.
    EXPECT_EQ(JsonNumber(51.0), "51");
    EXPECT_EQ(JsonNumber(102.3), "102.3");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(JsonTwoDecimals(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonTwoDecimals(1234.5), "1234.50");
}

// Three yt samples 20 ms apart; the time is each sample's last field.
RecordingLog YtLog() {
    RecordingLog log;
    log.Start(YtSetup(YtChannel::ABCD, 51.0));
    log.Append(YtSample{127, 130, 12, 250, 0});
    log.Append(YtSample{128, 131, 13, 249, 20});
    log.Append(YtSample{129, 132, 14, 248, 40});
    return log;
}

TEST(RecordingDocument, YtRecordsAreTimeThenTheFourRawReadings) {
    // The first Start gives id 1; each record moves the time to the front, followed by the four
    // raw readings.
    EXPECT_EQ(RecordingJson(YtLog()),
              "{\"kind\": \"yt\", \"running\": true, \"id\": 1, \"inputs\": \"ABCD\", \"counts_per_volt\": 51, "
              "\"records\": [[0, 127, 130, 12, 250], [20, 128, 131, 13, 249], [40, 129, 132, 14, 248]]}");
}

struct SinceCase {
    long long since;
    std::vector<int> times;
};

class RecordingSince : public ::testing::TestWithParam<SinceCase> {};

TEST_P(RecordingSince, GivesOnlyRecordsWithALaterTime) {
    const RecordingLog log = YtLog();
    std::vector<int> times;
    // FirstAfter gives the index of the first record whose time is greater than since, or an index
    // at or past Count() when none is, so the loop body then never runs.
    for (std::size_t i = log.FirstAfter(GetParam().since); i < log.Count(); ++i) times.push_back(log.Record(i)[0]);
    EXPECT_EQ(times, GetParam().times);
    const std::string json = RecordingJson(log, GetParam().since);
    // The document holds a list of records only when some time passed the filter.
    EXPECT_EQ(json.find("[[") != std::string::npos, !GetParam().times.empty()) << json;
}

// since is compared strictly, so 20 drops the record at 20; plus or minus 2^40 lie beyond any
// record time and take none or all.
INSTANTIATE_TEST_SUITE_P(Times, RecordingSince,
                         ::testing::Values(SinceCase{-1, {0, 20, 40}}, SinceCase{0, {20, 40}}, SinceCase{19, {20, 40}},
                                           SinceCase{20, {40}}, SinceCase{40, {}}, SinceCase{1LL << 40, {}},
                                           SinceCase{-(1LL << 40), {0, 20, 40}}));

TEST(RecordingDocument, BitRecordsAreTimeAndInputs) {
    RecordingLog log;
    log.Start(BitSetup());
    log.Append(BitSample{5, 0});
    log.Append(BitSample{255, 100});
    // BitSample is inputs then time; since 0 drops the first record at time 0, and a bit recording
    // names no analog inputs.
    EXPECT_EQ(RecordingJson(log, 0),
              "{\"kind\": \"bit\", \"running\": true, \"id\": 1, \"inputs\": \"\", \"counts_per_volt\": 51, "
              "\"records\": [[100, 255]]}");
}

TEST(RecordingDocument, XyPointsCarryTheirIndexAsKey) {
    RecordingLog log;
    // Input numbers 3 and 1 give the names C and A; xy records carry the point's index where other
    // kinds carry the time, so since 0 drops point 0.
    log.Start(XySetup(3, 1, 102.3));
    log.Append(XyPoint{10, 20});
    log.Append(XyPoint{11, 19});
    log.Append(XyPoint{12, 18});
    EXPECT_EQ(RecordingJson(log, 0),
              "{\"kind\": \"xy\", \"running\": true, \"id\": 1, \"inputs\": \"CA\", \"counts_per_volt\": 102.3, "
              "\"records\": [[1, 11, 19], [2, 12, 18]]}");
}

TEST(RecordingLog, NothingBeforeTheFirstStart) {
    const RecordingLog log;
    // Before any Start, the kind is none, the id 0 and counts per volt the default 51.
    EXPECT_EQ(RecordingJson(log),
              "{\"kind\": \"none\", \"running\": false, \"id\": 0, \"inputs\": \"\", \"counts_per_volt\": 51, "
              "\"records\": []}");
}

TEST(RecordingLog, AStartDropsTheLastRecordingAndAStopKeepsItsRecords) {
    RecordingLog log = YtLog();
    log.Stop();
    log.Append(YtSample{1, 1, 1, 1, 60});  // after the end: not the recording's
    EXPECT_FALSE(log.Running());
    EXPECT_EQ(log.Count(), 3u);
    // Start raises the id to 2 and empties the records, whereas Stop alone kept them.
    log.Start(BitSetup());
    EXPECT_EQ(log.Id(), 2u);
    EXPECT_EQ(log.Count(), 0u);
    log.Append(YtSample{1, 1, 1, 1, 0});  // another recorder's record
    log.Append(BitSample{3, 0});
    // Only the bit sample counted, stored as time 0 followed by inputs 3.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Record(0)[1], 3);
}

struct ChannelCase {
    YtChannel channel;
    const char* inputs;
};

class YtSetupInputs : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(YtSetupInputs, NameTheInputsTheChoiceDraws) {
    // The input names follow the channel choice letter for letter.
    EXPECT_EQ(YtSetup(GetParam().channel, 51.0).inputs, GetParam().inputs);
}

INSTANTIATE_TEST_SUITE_P(Choices, YtSetupInputs,
                         ::testing::Values(ChannelCase{YtChannel::A, "A"}, ChannelCase{YtChannel::B, "B"},
                                           ChannelCase{YtChannel::AB, "AB"}, ChannelCase{YtChannel::C, "C"},
                                           ChannelCase{YtChannel::D, "D"}, ChannelCase{YtChannel::CD, "CD"},
                                           ChannelCase{YtChannel::ABCD, "ABCD"}));

}  // namespace
