#include "liveview/live_frames.h"

#include "liveview/live_documents.h"

namespace movrant::live {
namespace {

std::string FullRecording(const RecordingLog& log, std::size_t count) {
    std::string out = "{";
    out += RecordingHeaderFields(log);
    out += ", \"records\": ";
    out += RecordsJson(log, 0, count);
    out += '}';
    return out;
}

}  // namespace

std::optional<std::string> LiveFrames::Advance(const LiveState& state, const RecordingLog& log) {
    std::string parts;
    auto add = [&parts](const char* name, const std::string& json) {
        parts += parts.empty() ? "{" : ", ";
        parts += '"';
        parts += name;
        parts += "\": ";
        parts += json;
    };
    std::string stateJson = StateJson(state);
    if (!started_ || stateJson != stateJson_) add("state", stateJson);
    const std::size_t count = log.Count();
    if (!started_ || log.Id() != id_ || count < count_) {
        add("recording", FullRecording(log, count));
    } else {
        if (log.Running() != running_) {
            std::string header = "{";
            header += RecordingHeaderFields(log);
            header += '}';
            add("recording", header);
        }
        if (count > count_) add("records", RecordsJson(log, count_, count));
    }
    started_ = true;
    stateJson_ = std::move(stateJson);
    id_ = log.Id();
    count_ = count;
    running_ = log.Running();
    if (parts.empty()) return std::nullopt;
    parts += '}';
    return parts;
}

std::string LiveFrames::First(const RecordingLog& log) const {
    std::string out = "{\"state\": ";
    out += stateJson_;
    out += ", \"recording\": ";
    out += FullRecording(log, count_);
    out += '}';
    return out;
}

}  // namespace movrant::live
