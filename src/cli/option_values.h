#pragma once
// The values the commands' options share: numbers and input letters, read
// strictly; each command says in its own words what it expected instead.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movrant::cli {

// All of `text` in decimal digits with an optional minus; nothing for
// anything else.
std::optional<std::int64_t> WholeNumber(std::string_view text);

// "A" to "D" (either case) as 1 to 4.
std::optional<int> InputLetter(std::string_view text);

// "E=FILE" of a --def option: the input (1 to 4) and a file name that is
// not empty.
struct InputFile {
    int input;
    std::string file;
};
std::optional<InputFile> InputFileValue(std::string_view text);

// The value of a --decimal option: ',' or '.'; anything else is refused
// with a German message on standard error.
std::optional<char> DecimalSeparatorValue(const std::string& text);

}  // namespace movrant::cli
