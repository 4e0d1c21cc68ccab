#pragma once
// JSON strings from UTF-8 text, for the --json outputs of new commands.
#include <string>
#include <string_view>

namespace movrant::cli {

// `utf8` as a JSON string with its quotes: the characters JSON forbids raw
// escaped, and bytes that are no UTF-8 (a file another program wrote)
// replaced by U+FFFD, so the output always parses.
std::string JsonUtf8String(std::string_view utf8);

}  // namespace movrant::cli
