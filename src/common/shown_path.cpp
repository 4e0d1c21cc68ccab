/*
 * Copies the path one UTF-8 sequence at a time: a byte that starts no well-formed sequence is
 * escaped alone, each byte of a control sequence is escaped, a backslash is doubled, and every
 * other sequence is kept byte for byte.
 */
#include "common/shown_path.h"

namespace movrant {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The index is checked before the byte is read, so a sequence cut off at the end of the path
    // gives 0 instead of reading past it.
    const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        // No overlong forms, no surrogates.
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;
        if (lead == 0xED && byte(1) > 0x9F) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;
        if (lead == 0xF4 && byte(1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    // A one-byte sequence is always below 0x80, since SequenceLength gives 1 only there.
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
}

}  // namespace

std::string ShownPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    while (!path.empty()) {
        const std::size_t length = SequenceLength(path);
        if (length == 0) {
            // Escaping only the first byte lets a valid sequence after a stray byte still show as
            // itself: FF C3 A4 gives "\xFF" and then "ä".
            AppendEscaped(out, path.substr(0, 1));
            path.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = path.substr(0, length);
        if (sequence == "\\") {
            out += "\\\\";
        } else if (IsControl(sequence)) {
            AppendEscaped(out, sequence);
        } else {
            out += sequence;
        }
        path.remove_prefix(length);
    }
    return out;
}

}  // namespace movrant
