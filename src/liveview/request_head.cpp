/*
 * Reads just enough of a connection's first bytes to find where the request head ends, take the
 * method and path from the request line, and spot an upgrade request. Leading blank lines are
 * skipped but counted in the length; header names and the word "upgrade" are matched without
 * regard to ASCII case.
 */
#include "liveview/request_head.h"

namespace movrant::live {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a is folded to lower case, and only its ASCII letters, so lowerB must already be lower
// case.
bool SameWord(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != lowerB[i]) return false;
    }
    return true;
}

// Matches at any position, not just whole words, so "keep-alive, Upgrade" counts.
bool ContainsWord(std::string_view text, std::string_view lowerWord) {
    for (std::size_t i = 0; i + lowerWord.size() <= text.size(); ++i) {
        if (SameWord(text.substr(i, lowerWord.size()), lowerWord)) return true;
    }
    return false;
}

// The next word of `line` from `pos` on, after any blanks.
std::string_view NextWord(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    return line.substr(start, pos - start);
}

}  // namespace

HeadInspection InspectHead(std::string_view received, std::size_t maxHeadBytes) {
    HeadInspection result;
    std::size_t start = 0;
    while (start < received.size() && (received[start] == '\r' || received[start] == '\n' ||
                                       IsBlank(received[start]) || received[start] == '\v')) {
        ++start;
    }
    // The head ends at the first empty line after the request line: "\n\n"
    // or "\n\r\n", whichever line ends the client uses.
    std::size_t end = std::string_view::npos;
    // Searching from start keeps the skipped leading newlines from posing as the end; in "GET /
    // HTTP/1.1\r\n\r\n" the "\n" at index 15 is followed by "\r\n", so end is 18.
    for (std::size_t i = start; i + 1 < received.size(); ++i) {
        if (received[i] != '\n') continue;
        if (received[i + 1] == '\n') {
            end = i + 2;
            break;
        }
        if (received[i + 1] == '\r' && i + 2 < received.size() && received[i + 2] == '\n') {
            end = i + 3;
            break;
        }
    }
    if (end == std::string_view::npos) {
        // With no end found yet, more bytes may still complete the head, unless more than
        // maxHeadBytes have already arrived.
        result.status = received.size() > maxHeadBytes ? HeadInspection::Status::kTooLarge
                                                       : HeadInspection::Status::kIncomplete;
        return result;
    }
    if (end > maxHeadBytes) {
        result.status = HeadInspection::Status::kTooLarge;
        return result;
    }
    result.status = HeadInspection::Status::kComplete;
    result.length = end;

    const std::string_view head = received.substr(start, end - start);
    std::size_t lineEnd = head.find('\n');
    const std::string_view requestLine = Trimmed(head.substr(0, lineEnd));
    std::size_t pos = 0;
    result.method = NextWord(requestLine, pos);
    const std::string_view target = NextWord(requestLine, pos);
    // A target "/api/v1/recording?since=5" gives the path "/api/v1/recording"; method and path are
    // views into received, valid only while its bytes live.
    result.path = target.substr(0, target.find_first_of("?#"));

    while (lineEnd != std::string_view::npos && lineEnd + 1 < head.size()) {
        const std::size_t next = head.find('\n', lineEnd + 1);
        // Each header line runs from just after one newline to the next; a trailing "\r" stays in
        // line, and Trimmed removes blanks and "\r" from the name.
        const std::string_view line = head.substr(lineEnd + 1, next == std::string_view::npos ? next : next - lineEnd - 1);
        lineEnd = next;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trimmed(line.substr(0, colon));
        if (SameWord(name, "upgrade") || (SameWord(name, "connection") && ContainsWord(line.substr(colon + 1), "upgrade"))) {
            result.upgrade = true;
        }
    }
    return result;
}

}  // namespace movrant::live
