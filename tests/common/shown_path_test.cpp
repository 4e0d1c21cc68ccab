#include <gtest/gtest.h>

#include <string>

#include "common/shown_path.h"

namespace movrant {
namespace {

TEST(ShownPath, KeepsUtf8AndEscapesWhatATerminalWouldActOn) {
    const struct {
        std::string path;
        std::string shown;
    } rows[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/tmp/\xC3\xBCmlaut\xE2\x82\xAC", "/tmp/\xC3\xBCmlaut\xE2\x82\xAC"},        // ümlaut€, byte for byte
        {"/tmp/\xF0\x9F\x94\x8C", "/tmp/\xF0\x9F\x94\x8C"},                          // four bytes, beyond the BMP
        {"/dev/\x1B[2J", "/dev/\\x1B[2J"},                                           // ESC
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\nnew\x7F", "tab\\x09here\\x0Anew\\x7F"},
        {"/dev/\xC2\x9B" "2J", "/dev/\\xC2\\x9B2J"},                                 // U+009B, CSI
        {"/dev/\xC2\xA0x", "/dev/\xC2\xA0x"},                                        // U+00A0 is no control
        {"/tmp/\xE4rger", "/tmp/\\xE4rger"},                                         // Latin-1 byte, not UTF-8
        {"\xC3", "\\xC3"},                                                           // cut sequence
        {"\xC0\xAF", "\\xC0\\xAF"},                                                  // overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                                         // a surrogate
        {"C:\\x1B", "C:\\\\x1B"},                                                    // a real backslash stays apart
    };
    for (const auto& row : rows) EXPECT_EQ(ShownPath(row.path), row.shown) << row.shown;
}

}  // namespace
}  // namespace movrant
