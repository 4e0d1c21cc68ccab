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

// What a whole-number option takes, for its German refusal: "Ungültige
// Schrittpause „x“: erlaubt sind 0 bis 3600000 Millisekunden." or, without a
// highest value, "…: erwartet wird eine ganze Zahl ab 1.". `what` is a
// feminine noun ("Schrittpause", "Punktzahl"), `unit` may be empty.
struct WholeNumberRange {
    const char* what;
    std::int64_t lowest;
    std::optional<std::int64_t> highest;
    const char* unit = "";
};

// WholeNumber(text) within `range`; anything else is refused with the
// range's message on standard error.
std::optional<std::int64_t> WholeNumberIn(std::string_view text, const WholeNumberRange& range);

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
