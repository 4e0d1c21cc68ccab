/*
 * Parses mode texts such as "COM3:19200,N,8,2". Splitting at the first colon gives the port name
 * and the settings. ComNumberOf reads the number out of the port name, and ParseLineSettings turns
 * the four comma fields into LineSettings.
 */
#include "hardware/serial/mode_text.h"

#include <charconv>
#include <vector>

#include "common/text_codec.h"

namespace movrant::hw {
namespace {

// Accepts only a whole, non-empty, non-negative decimal: "12" gives 12, while "12a", "" and "-3"
// give nothing. from_chars also fails on values beyond int.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < 0) return std::nullopt;
    return value;
}

// Spaces around each field are dropped. An empty text still yields one empty field, and "a,,b"
// yields three fields.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        std::string_view field = text.substr(0, comma);
        while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        fields.push_back(field);
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<int> ComNumberOf(std::string_view portName) {
    // At least one character must follow "COM": "com12" gives 12, while "COM" and "COMX" give
    // nothing.
    if (portName.size() < 4) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        if (UpperAsciiChar(portName[i]) != "COM"[i]) return std::nullopt;
    }
    return Decimal(portName.substr(3));
}

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
    const std::vector<std::string_view> f = SplitFields(text);
    // There must be exactly four fields and a one-letter parity: "19200,N,8,2" passes and
    // "19200,N,8" does not.
    if (f.size() != 4 || f[1].size() != 1) return std::nullopt;
    LineSettings s;
    const std::optional<int> baud = Decimal(f[0]);
    const std::optional<int> data = Decimal(f[2]);
    const std::optional<int> stop = Decimal(f[3]);
    s.parity = UpperAsciiChar(f[1][0]);
    if (!baud || *baud == 0 || !data || *data < 5 || *data > 8 || !stop || (*stop != 1 && *stop != 2)) {
        return std::nullopt;
    }
    // Parity was upper-cased above, so "n" counts as 'N'.
    if (std::string_view("NEOMS").find(s.parity) == std::string_view::npos) return std::nullopt;
    s.baud = *baud;
    s.dataBits = *data;
    s.stopBits = *stop;
    return s;
}

// Without a colon, the whole text is the port name.
std::string_view PortNameOf(std::string_view mode) { return mode.substr(0, mode.find(':')); }

std::string_view SettingsOf(std::string_view mode) {
    const std::size_t colon = mode.find(':');
    return colon == std::string_view::npos ? std::string_view{} : mode.substr(colon + 1);
}

}  // namespace movrant::hw
