#pragma once
// Wall-clock times as the file keeps them: ISO 8601 in local time with the
// offset from UTC ("2026-03-04T10:15:30+01:00"), which people read as it is
// and SQLite's date functions understand.
#include <ctime>
#include <string>

namespace movrant::exp {

std::string WallClockText(std::time_t when);
std::string WallClockNow();

}  // namespace movrant::exp
