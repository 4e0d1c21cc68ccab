/*
 * Builds the JSON text of the live documents by appending to std::string, with numbers written
 * independently of the locale. The recording side is split into header fields, record arrays and
 * the whole document, so LiveFrames can send the pieces as deltas. The Append forms reserve room
 * first and write into the caller's buffer, so no intermediate strings are copied.
 */
#include "liveview/live_documents.h"

#include <charconv>

#include "liveview/json_text.h"

namespace movrant::live {

std::string StateJson(const LiveState& state) {
    std::string out = "{\"device\": ";
    out += JsonString(state.device);
    out += ", \"analog\": [";
    for (std::size_t i = 0; i < state.analog.size(); ++i) {
        const AnalogInput& a = state.analog[i];
        if (i) out += ", ";
        out += "{\"label\": ";
        out += JsonString(a.label);
        out += ", \"raw\": ";
        // raw is written as a whole number, while value goes through JsonTwoDecimals and becomes
        // null if it is not finite.
        out += std::to_string(a.raw);
        out += ", \"value\": ";
        out += JsonTwoDecimals(a.value);
        out += ", \"unit\": ";
        out += JsonString(a.unit);
        out += '}';
    }
    out += "], \"inputs\": ";
    out += std::to_string(state.inputs);
    out += ", \"outputs\": ";
    out += std::to_string(state.outputs);
    out += ", \"time_ms\": ";
    out += std::to_string(state.timeMs);
    out += '}';
    return out;
}

namespace {

// An estimate that is rarely short: the text is built on the event loop a
// recorder ticks on (8191 X-Y points for a viewer that joins), so it is
// written into one buffer, without copies.
std::size_t RecordsTextSize(const RecordingLog& log, std::size_t from, std::size_t to) {
    // Each record of Width() values is estimated at six characters per value plus four for its
    // brackets and separator, plus 2 for the outer brackets. For example, 100 records of width 5
    // reserve 2 + 100 * 34 = 3402 bytes. An empty or reversed range reserves only 2.
    return 2 + (to > from ? to - from : 0) * (log.Width() * 6 + 4);
}

}  // namespace

void AppendRecordsJson(std::string& out, const RecordingLog& log, std::size_t from, std::size_t to) {
    out.reserve(out.size() + RecordsTextSize(log, from, to));
    out += '[';
    char number[16];
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ", ";
        out += '[';
        bool first = true;
        for (const std::int32_t v : log.Record(i)) {
            if (!first) out += ", ";
            first = false;
            // Sixteen characters hold any int32 (at most 11 with the sign), so the conversion
            // always fits.
            const auto [end, ec] = std::to_chars(number, number + sizeof number, v);
            out.append(number, end);
        }
        out += ']';
    }
    out += ']';
}

std::string RecordsJson(const RecordingLog& log, std::size_t from, std::size_t to) {
    std::string out;
    AppendRecordsJson(out, log, from, to);
    return out;
}

void AppendRecordingJson(std::string& out, const RecordingLog& log, std::size_t from, std::size_t to) {
    // The extra 160 bytes are room for the header fields written before the records.
    out.reserve(out.size() + 160 + RecordsTextSize(log, from, to));
    out += '{';
    out += RecordingHeaderFields(log);
    out += ", \"records\": ";
    AppendRecordsJson(out, log, from, to);
    out += '}';
}

std::string RecordingHeaderFields(const RecordingLog& log) {
    const RecordingSetup& setup = log.Setup();
    std::string out = "\"kind\": ";
    out += JsonString(RecordingKindName(setup.kind));
    out += ", \"running\": ";
    out += log.Running() ? "true" : "false";
    out += ", \"id\": ";
    out += std::to_string(log.Id());
    out += ", \"inputs\": ";
    out += JsonString(setup.inputs);
    out += ", \"counts_per_volt\": ";
    out += JsonNumber(setup.countsPerVolt);
    return out;
}

std::string RecordingJson(const RecordingLog& log, std::optional<std::int64_t> since) {
    std::string out;
    // Without since, every record from index 0 is included; with it, records start at the index
    // FirstAfter returns, through Count().
    AppendRecordingJson(out, log, since ? log.FirstAfter(*since) : 0, log.Count());
    return out;
}

}  // namespace movrant::live
