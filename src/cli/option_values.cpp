/*
 * Reads option values strictly and, where asked, refuses them in German on standard error.
 * WholeNumber parses the whole text with std::from_chars, and WholeNumberIn checks that number
 * against a WholeNumberRange and builds its refusal from the range's fields. InputLetter maps A to
 * D, and InputFileValue splits "E=FILE" around the first '=' and reuses InputLetter for the left
 * side. WholeNumber, InputLetter and InputFileValue print nothing and leave the wording to their
 * callers.
 */
#include "cli/option_values.h"

#include <charconv>

#include "cli/cli_output.h"

namespace movrant::cli {

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed. A leading '+', a space or a tail such as "12ms" leaves
    // `end` short of the end and is refused. Empty text and values beyond int64 make from_chars
    // report an error.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> WholeNumberIn(std::string_view text, const WholeNumberRange& range) {
    const std::optional<std::int64_t> value = WholeNumber(text);
    // Without `highest` there is no upper bound: {"Zahl der Durchläufe", 1, nullopt} takes "5" but
    // refuses "0".
    if (value && *value >= range.lowest && (!range.highest || *value <= *range.highest)) return value;
    std::string message = std::string("Ungültige ") + range.what + " " + Quoted(text) + ": ";
    if (range.highest) {
        message += "erlaubt sind " + std::to_string(range.lowest) + " bis " + std::to_string(*range.highest);
        // `unit` defaults to "", so its first char is '\0' and no trailing space is added.
        if (*range.unit) message += std::string(" ") + range.unit;
    } else {
        message += "erwartet wird eine ganze Zahl ab " + std::to_string(range.lowest);
    }
    PrintError(message + ".");
    return std::nullopt;
}

std::optional<int> InputLetter(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    const char c = text[0];
    // For example, 'C' becomes 3.
    if (c >= 'A' && c <= 'D') return c - 'A' + 1;
    if (c >= 'a' && c <= 'd') return c - 'a' + 1;
    return std::nullopt;
}

std::optional<InputFile> InputFileValue(std::string_view text) {
    const std::size_t eq = text.find('=');
    // Refuses "A" (no '=') and "A=" (empty file name). "A==x" splits at the first '=' and gives
    // the file "=x".
    if (eq == std::string_view::npos || eq + 1 >= text.size()) return std::nullopt;
    const std::optional<int> input = InputLetter(text.substr(0, eq));
    if (!input) return std::nullopt;
    return InputFile{*input, std::string(text.substr(eq + 1))};
}

std::optional<char> DecimalSeparatorValue(const std::string& text) {
    if (text != "," && text != ".") {
        PrintError("Ungültiges Dezimaltrennzeichen " + Quoted(text) + ": erlaubt sind \u201E,\u201C und \u201E.\u201C.");
        return std::nullopt;
    }
    return text[0];
}

}  // namespace movrant::cli
