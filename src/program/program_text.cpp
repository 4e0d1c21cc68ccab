/*
 * Builds and reads the compact line store: the vector constructor sizes both buffers first with
 * Reserve, then Appends each line, and Line cuts one line out of the shared buffer by the end
 * offsets.
 */
#include "program/program_text.h"

namespace movrant {

ProgramText::ProgramText(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    Reserve(bytes, lines.size());
    for (const std::string& line : lines) Append(line);
}

void ProgramText::Reserve(std::size_t bytes, std::size_t lines) {
    bytes_.reserve(bytes);
    ends_.reserve(lines);
}

void ProgramText::Append(std::string_view line) {
    bytes_.append(line);
    // The end offset is stored after the append, so an empty line records the same end as the line
    // before it.
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::string_view ProgramText::Line(std::size_t index) const {
    const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

std::vector<std::string> ProgramText::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i) lines.emplace_back(Line(i));
    return lines;
}

}  // namespace movrant
