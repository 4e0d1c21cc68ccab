/*
 * Converts between Windows-1252 and UTF-8 through a 32-entry table for bytes 0x80 to 0x9F, where
 * every other byte stands for the code point of its own value; the way back searches the same
 * table and writes '?' for anything it cannot map. CP850 goes through iconv one byte at a time.
 */
#include "common/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace movrant {
namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F; the rest equal Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E4, below 0x800, becomes C3 A4: 0xC0 | (0xE4 >> 6) and then 0x80 | (0xE4 & 0x3F).
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char ByteOf(char32_t cp) {
    // Code points 0x80 to 0x9F skip this direct path, so they keep a byte only if the table lists
    // them.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string Win1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToWin1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead's high bits give the number of continuation bytes: 0xxxxxxx 0, 110xxxxx 1,
        // 1110xxxx 2, 11110xxx 3; a stray continuation byte or 0xF8 and above gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A multibyte lead needs all its continuation bytes in the text: at i = 3 of a 5-byte
        // text, a lead with 2 extra bytes fails, since 3 + 2 >= 5.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // 0x3F >> extra keeps the payload bits of the lead: 5 for a two-byte form, 4 for three
        // bytes, 3 for four.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(ByteOf(cp));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Cp850ToWin1252(std::string_view text) {
    iconv_t cd = iconv_open("WINDOWS-1252//TRANSLIT", "CP850");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // One byte at a time, so an unmappable character costs only itself.
        char in = c;
        char buf[8];
        char* inp = &in;
        std::size_t inleft = 1;
        char* outp = buf;
        std::size_t outleft = sizeof buf;
        if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || outp == buf) {
            out.push_back('?');
            // Resets the conversion state after a failure, so the next byte starts fresh.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buf, outp);
        }
    }
    iconv_close(cd);
    return out;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAsciiChar(c);
    return out;
}

}  // namespace movrant
