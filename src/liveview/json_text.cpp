#include "liveview/json_text.h"

#include <charconv>
#include <cmath>

#include "recorders/export_text.h"

namespace movrant::live {

std::string JsonString(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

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
