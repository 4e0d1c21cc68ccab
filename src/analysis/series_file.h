#pragma once
// A series from an exported text file the user named. Only regular files of at
// most 64 MB are read: a device or FIFO may never end, and 64 MB holds far
// more records than any recorder keeps.
#include <cstdint>
#include <string>

#include "analysis/outcome.h"
#include "analysis/series.h"
#include "analysis/series_text.h"

namespace movrant::analysis {

inline constexpr std::uint64_t kMaxSeriesFileBytes = 64ull * 1024 * 1024;

// The refusal names the file; parsing refusals are those of ParseSeriesText.
Outcome<Series> ReadSeriesFile(const std::string& path, SeriesColumns columns, int sweep = 1);

}  // namespace movrant::analysis
