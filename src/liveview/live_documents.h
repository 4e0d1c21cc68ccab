#pragma once
// The JSON documents of the live view's interface, UTF-8:
//
//   /api/v1/state      {"device": "Hardware: Keine, Simulation",
//                       "analog": [{"label": "A", "raw": 127, "value": 2.49, "unit": "V"}, ... four],
//                       "inputs": 5, "outputs": 0, "time_ms": 81234}
//   /api/v1/recording  {"kind": "yt", "running": true, "id": 3, "inputs": "ABCD",
//                       "counts_per_volt": 51, "records": [[0, 127, 130, 12, 250], ...]}
//
// "id" counts the recordings started, "inputs" and "counts_per_volt" let a
// page draw the records as the recorder does (recording_log.h has the record
// layouts).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "liveview/live_state.h"
#include "liveview/recording_log.h"

namespace movrant::live {

std::string StateJson(const LiveState& state);

// The records [from, to) as a JSON array of arrays.
std::string RecordsJson(const RecordingLog& log, std::size_t from, std::size_t to);
void AppendRecordsJson(std::string& out, const RecordingLog& log, std::size_t from, std::size_t to);

// The recording's description without its records: kind, running, id,
// inputs, counts_per_volt.
std::string RecordingHeaderFields(const RecordingLog& log);

// The whole document; with `since` only the records whose key is above it.
std::string RecordingJson(const RecordingLog& log, std::optional<std::int64_t> since = std::nullopt);
// The document with the records [from, to), appended to `out`.
void AppendRecordingJson(std::string& out, const RecordingLog& log, std::size_t from, std::size_t to);

}  // namespace movrant::live
