/*
 * Formats times as local ISO 8601 with a colon in the UTC offset, or returns an empty string when
 * the conversion fails.
 */
#include "experiment/wall_clock.h"

namespace movrant::exp {

std::string WallClockText(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return {};
    char text[40];
    // %z gives "+0100"; ISO 8601 as SQLite reads it wants "+01:00".
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // A result shorter than the offset, such as the 0 from a failed strftime, cannot take the
    // colon.
    if (n < 5) return {};
    std::string result(text, n);
    result.insert(result.size() - 2, 1, ':');
    return result;
}

std::string WallClockNow() { return WallClockText(std::time(nullptr)); }

}  // namespace movrant::exp
