/*
 * Turns a raw program line into the interpreter's working text, and answers the small text
 * questions the statement scans ask: keyword prefixes, tab depth and 1-based substrings.
 * MakeWorkingText and LineBeginsWith skip the same leading characters through LeadingControlCount,
 * so a prefix test agrees with the built working text without allocating it.
 */
#include "program/working_text.h"

#include <algorithm>

#include "common/text_codec.h"

namespace movrant {
namespace {

std::size_t LeadingControlCount(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 33) ++i;
    return i;
}

}  // namespace

std::string MakeWorkingText(std::string_view line) {
    std::string t(line.substr(LeadingControlCount(line)));
    for (char& c : t) c = UpperAsciiChar(c);
    return t;
}

bool LineBeginsWith(std::string_view line, std::string_view keyword) {
    line.remove_prefix(LeadingControlCount(line));
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        // The keyword is compared as given, so it must already be upper case; a lower-case keyword
        // never matches.
        if (UpperAsciiChar(line[i]) != keyword[i]) return false;
    }
    return true;
}

int TabCount(std::string_view line) { return static_cast<int>(std::count(line.begin(), line.end(), '\t')); }

std::string_view FromPosition(std::string_view text, std::size_t position, std::size_t count) {
    // Position 0 and any position past the end give an empty view; a position equal to the size
    // gives the last character, so "ABC" from 3 gives "C".
    if (position < 1 || position > text.size()) return {};
    return text.substr(position - 1, count);
}

}  // namespace movrant
