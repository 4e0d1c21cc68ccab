/*
 * Walks the text one UTF-8 sequence at a time: a byte that starts no well-formed sequence becomes
 * U+FFFD and costs only itself, a one-byte sequence is escaped where JSON or a terminal needs it,
 * and every other sequence is copied as it is.
 */
#include "common/json_string.h"

#include <cstdio>

namespace movrant {
namespace {

// The length of the well-formed UTF-8 sequence at `text[0]`, or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // For lead 0xE0 the second byte must be at least 0xA0 (no overlong forms), for 0xF0 at least
    // 0x90, and for 0xF4 at most 0x8F (nothing above U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested before any later byte is read, so a sequence cut off by the end of the
    // text is refused without reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    while (!utf8.empty()) {
        const std::size_t length = SequenceLength(utf8);
        if (length == 0) {
            out += "\uFFFD";
            utf8.remove_prefix(1);
            continue;
        }
        const char c = utf8[0];
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out.append(utf8.substr(0, length));
                }
        }
        utf8.remove_prefix(length);
    }
    out += '"';
    return out;
}

}  // namespace movrant
