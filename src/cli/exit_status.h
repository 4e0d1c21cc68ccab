#pragma once
// The exit statuses every movrant-cli subcommand shares, so scripts can tell
// a refused call from a failed measurement.

namespace movrant::cli {

inline constexpr int kExitOk = 0;       // done as asked
inline constexpr int kExitFailure = 1;  // no board, or none answering, board lost, a failed reading, run fault, output lost
inline constexpr int kExitRefused = 2;  // bad arguments or input files; nothing was measured
inline constexpr int kExitStepLimit = 3;  // run --max-steps: stopped before the program ended

}  // namespace movrant::cli
