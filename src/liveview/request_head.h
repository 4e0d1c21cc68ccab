#pragma once
// The little the connection guard must know of a request before the HTTP
// server sees it, to refuse what the server must not get: where the head
// (request line and header lines) ends and how long it is, the method and
// path of the request line, and whether it asks to switch protocols. The
// HTTP server parses the request itself; nothing here answers one.
#include <cstddef>
#include <string_view>

namespace movrant::live {

struct HeadInspection {
    enum class Status { kIncomplete, kComplete, kTooLarge };
    Status status = Status::kIncomplete;
    // kComplete: the bytes up to and with the blank line that ends the head.
    std::size_t length = 0;
    std::string_view method;  // the request line's first word
    std::string_view path;    // its target up to "?" or "#"
    // An "Upgrade" header, or "upgrade" in "Connection": the server would
    // hand such a request to its WebSocket side instead of answering it.
    bool upgrade = false;
};

// Looks at the first bytes of a connection. Blank lines before the request
// line count towards the length, as the server skips them. A head that ends
// within `maxHeadBytes` is complete; one that has not ended by then, or ends
// beyond, is too large.
HeadInspection InspectHead(std::string_view received, std::size_t maxHeadBytes);

}  // namespace movrant::live
