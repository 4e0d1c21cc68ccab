#include "liveview/json_text.h"

#include <charconv>
#include <cmath>

#include "recorders/export_text.h"

namespace movrant::live {

std::string JsonNumber(double value) {
    // JSON has no NaN or infinity; a definition table never holds them, but
    // a document must stay readable whatever it is given.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("null");
}

std::string JsonTwoDecimals(double value) {
    if (!std::isfinite(value)) return "null";
    return rec::ExportNumber(value, '.');
}

}  // namespace movrant::live
