#include "liveview/live_documents.h"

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

std::string RecordsJson(const RecordingLog& log, std::size_t from, std::size_t to) {
    std::string out = "[";
    out.reserve(2 + (to > from ? to - from : 0) * (log.Width() * 6 + 2));
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ", ";
        out += '[';
        bool first = true;
        for (const std::int32_t v : log.Record(i)) {
            if (!first) out += ", ";
            first = false;
            out += std::to_string(v);
        }
        out += ']';
    }
    out += ']';
    return out;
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
    const std::size_t from = since ? log.FirstAfter(*since) : 0;
    std::string out = "{";
    out += RecordingHeaderFields(log);
    out += ", \"records\": ";
    out += RecordsJson(log, from, log.Count());
    out += '}';
    return out;
}

}  // namespace movrant::live
