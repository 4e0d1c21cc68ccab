#pragma once
// The lines of a program held compactly, the way a file is read: one buffer
// of their bytes without the line breaks, and where each line ends. A line
// costs 4 bytes beyond its text, so reading a file costs a few times its size
// even when it holds nothing but line breaks (a string per line cost 32
// bytes a line before its first character).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace movrant {

class ProgramText {
public:
    ProgramText() = default;
    explicit ProgramText(const std::vector<std::string>& lines);

    // Room for `lines` lines with `bytes` bytes of text in all.
    void Reserve(std::size_t bytes, std::size_t lines);
    // The text must stay under 4 GB; program files are far smaller.
    void Append(std::string_view line);

    std::size_t Count() const { return ends_.size(); }
    bool Empty() const { return ends_.empty(); }
    // Line `index` (0 <= index < Count()); valid until the next Append.
    std::string_view Line(std::size_t index) const;
    std::vector<std::string> ToVector() const;

    bool operator==(const ProgramText&) const = default;

private:
    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace movrant
