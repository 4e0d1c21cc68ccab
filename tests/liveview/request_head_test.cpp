// What the connection guard learns of a head before the HTTP server sees it.
#include <gtest/gtest.h>

#include <string>

#include "liveview/request_head.h"

namespace {

using movrant::live::HeadInspection;
using movrant::live::InspectHead;
using Status = HeadInspection::Status;

// One table row: the bytes handed to InspectHead, the expected status and, for kComplete rows
// only, the expected head length, method, path and upgrade flag; other rows carry 0 and empty
// strings, which the test never compares.
struct HeadCase {
    const char* name;
    std::string bytes;
    Status status;
    std::size_t length;  // for kComplete
    const char* method;
    const char* path;
    bool upgrade;
};

// The limit passed to InspectHead in every case here; the AtTheLimit, OneByteOver and
// over-the-limit rows probe the boundary around it.
constexpr std::size_t kLimit = 8192;

// Builds a GET head of exactly `length` bytes by padding an X-Pad header with 'a'. The start is 23
// bytes and the end 4, so for 8192 the pad is 8165 bytes. Callers must pass at least 27, or the
// unsigned subtraction wraps around.
std::string HeadOfLength(std::size_t length) {
    const std::string start = "GET / HTTP/1.1\r\nX-Pad: ";
    const std::string end = "\r\n\r\n";
    return start + std::string(length - start.size() - end.size(), 'a') + end;
}

class InspectHeadCases : public ::testing::TestWithParam<HeadCase> {};

TEST_P(InspectHeadCases, FindsTheEndTheMethodThePathAndAnUpgrade) {
    const HeadCase& c = GetParam();
    const HeadInspection head = InspectHead(c.bytes, kLimit);
    ASSERT_EQ(head.status, c.status);
    // Length, method, path and upgrade are only defined for a complete head, so the other statuses
    // stop after the status check.
    if (c.status != Status::kComplete) return;
    EXPECT_EQ(head.length, c.length);
    EXPECT_EQ(head.method, c.method);
    EXPECT_EQ(head.path, c.path);
    EXPECT_EQ(head.upgrade, c.upgrade);
}

// A full WebSocket handshake with nothing after its blank line, so its expected length is simply
// its own size.
const std::string kWebSocket =
    "GET /api/v1/live HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// Length counts up to and including the blank line that ends the head. For example, Plain is 28
// bytes of request line, 9 of Host and 2 of blank line, giving 39. BodyNotCounted stops at 38 and
// leaves "x=1" out. The path is cut at '?' or '#'. The upgrade flag comes from an Upgrade header
// name in any case or from Connection listing Upgrade, never from a value that merely contains the
// word.
INSTANTIATE_TEST_SUITE_P(
    Heads, InspectHeadCases,
    ::testing::Values(
        HeadCase{"Plain", "GET /api/v1/state HTTP/1.1\r\nHost: x\r\n\r\n", Status::kComplete, 39, "GET", "/api/v1/state", false},
        HeadCase{"QueryCut", "GET /api/v1/recording?since=5 HTTP/1.1\r\n\r\n", Status::kComplete, 42, "GET", "/api/v1/recording", false},
        HeadCase{"FragmentCut", "GET /#x HTTP/1.1\r\n\r\n", Status::kComplete, 20, "GET", "/", false},
        HeadCase{"BareLineFeeds", "GET / HTTP/1.1\nHost: x\n\n", Status::kComplete, 24, "GET", "/", false},
        HeadCase{"NoHeaders", "GET / HTTP/1.0\r\n\r\n", Status::kComplete, 18, "GET", "/", false},
        // The server skips blank lines before the request line; they count.
        HeadCase{"LeadingBlankLines", "\r\n\r\nGET / HTTP/1.1\r\n\r\n", Status::kComplete, 22, "GET", "/", false},
        HeadCase{"ExtraSpaces", "GET   /a   HTTP/1.1\r\n\r\n", Status::kComplete, 23, "GET", "/a", false},
        HeadCase{"BodyNotCounted", "POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nx=1", Status::kComplete, 38, "POST", "/", false},
        HeadCase{"WebSocket", kWebSocket, Status::kComplete, kWebSocket.size(), "GET", "/api/v1/live", true},
        HeadCase{"UpgradeAnyCase", "GET /x HTTP/1.1\r\nuPgRaDe : WebSocket\r\n\r\n", Status::kComplete, 40, "GET", "/x", true},
        // The HTTP server upgrades on either header; the guard must see both.
        HeadCase{"ConnectionUpgradeOnly", "GET /x HTTP/1.1\r\nConnection: keep-alive, Upgrade\r\n\r\n", Status::kComplete, 52, "GET", "/x", true},
        HeadCase{"UpgradeWordInAValueIsNoUpgrade", "GET /x HTTP/1.1\r\nX-Note: Upgrade: websocket\r\n\r\n", Status::kComplete, 47, "GET", "/x", false},
        HeadCase{"UnfinishedLine", "GET / HTTP/1.1\r\nHost: x\r\n", Status::kIncomplete, 0, "", "", false},
        HeadCase{"Nothing", "", Status::kIncomplete, 0, "", "", false},
        HeadCase{"OnlyBlankLines", "\r\n\r\n\r\n", Status::kIncomplete, 0, "", "", false},
        HeadCase{"AtTheLimit", HeadOfLength(kLimit), Status::kComplete, kLimit, "GET", "/", false},
        HeadCase{"OneByteOver", HeadOfLength(kLimit + 1), Status::kTooLarge, 0, "", "", false},
        HeadCase{"UnendedOverTheLimit", std::string("GET / HTTP/1.1\r\nX-Pad: ") + std::string(kLimit, 'a'), Status::kTooLarge, 0, "", "", false},
        // A limit's worth of blank lines before a short request is too large as well.
        HeadCase{"BlankLinesOverTheLimit", std::string(kLimit, '\n') + "GET / HTTP/1.1\r\n\r\n", Status::kTooLarge, 0, "", "", false}),
    [](const ::testing::TestParamInfo<HeadCase>& param) { return std::string(param.param.name); });

// The end is found after 18 bytes, so the 20000 trailing bytes, far beyond kLimit, do not turn the
// result into kTooLarge.
TEST(InspectHead, AHeadCompleteWithinTheLimitStaysCompleteWhateverFollows) {
    const std::string head = "GET / HTTP/1.1\r\n\r\n";
    const HeadInspection inspected = InspectHead(head + std::string(20000, 'x'), kLimit);
    EXPECT_EQ(inspected.status, Status::kComplete);
    EXPECT_EQ(inspected.length, head.size());
}

}  // namespace
