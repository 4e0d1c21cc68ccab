/*
 * Remembers the last state text, recording id, record count and running flag, and on each Advance
 * compares the current state and log with them to build one delta frame shared by all viewers.
 * First rebuilds a full frame from those remembered values, so it must follow an Advance with the
 * log unchanged since.
 */
#include "liveview/live_frames.h"

#include "liveview/live_documents.h"

namespace movrant::live {

std::optional<std::string> LiveFrames::Advance(const LiveState& state, const RecordingLog& log) {
    std::string parts;
    // Starts the member `name`; its value is appended after it.
    auto member = [&parts](const char* name) {
        parts += parts.empty() ? "{" : ", ";
        parts += '"';
        parts += name;
        parts += "\": ";
    };
    std::string stateJson = StateJson(state);
    if (!started_ || stateJson != stateJson_) {
        member("state");
        parts += stateJson;
    }
    const std::size_t count = log.Count();
    // A new id or a shrunken count means a different recording, so all of it is sent and replaces
    // what the viewer holds. For example, a count of 0 after 500 sends an empty record list.
    if (!started_ || log.Id() != id_ || count < count_) {
        member("recording");
        AppendRecordingJson(parts, log, 0, count);
    } else {
        if (log.Running() != running_) {
            member("recording");
            parts += '{';
            parts += RecordingHeaderFields(log);
            parts += '}';
        }
        if (count > count_) {
            member("records");
            AppendRecordsJson(parts, log, count_, count);
        }
    }
    // This is updated even when nothing changed, so the next call compares against this one.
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
    AppendRecordingJson(out, log, 0, count_);
    out += '}';
    return out;
}

}  // namespace movrant::live
