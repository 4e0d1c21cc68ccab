#pragma once
// One sensor definition: a fixed-size value record without pointers, copied
// whole by every owner (the window, each meter, each chart). Texts are
// Windows-1252 bytes, NUL-terminated, cut to their maximum length.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace movrant {

template <std::size_t MaxLen>
struct FixedText {
    std::array<char, MaxLen + 1> bytes{};

    void Assign(std::string_view text) {
        const std::size_t n = text.size() < MaxLen ? text.size() : MaxLen;
        text.copy(bytes.data(), n);
        bytes[n] = '\0';
    }
    std::string_view View() const { return std::string_view(bytes.data()); }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return bytes[0] == '\0'; }
    friend bool operator==(const FixedText&, const FixedText&) = default;
};

inline constexpr int kMaxMarks = 50;
inline constexpr int kTableSize = 256;

struct SensorDefinition {
    FixedText<255> FileName;
    FixedText<40> SensorName;
    FixedText<20> Quantity;
    FixedText<20> Unit;
    std::int32_t MarkCount = 0;
    std::array<double, kMaxMarks> MarkPositions{};
    std::array<FixedText<20>, kMaxMarks> MarkLabels{};
    std::array<std::int32_t, kTableSize> PositionTable{};
    std::array<double, kTableSize> ValueTable{};

    friend bool operator==(const SensorDefinition&, const SensorDefinition&) = default;
};

// The main window's four definitions, inputs A to D.
using InputDefinitionSet = std::array<SensorDefinition, 4>;

}  // namespace movrant
