/*
 * Bytes go through Feed, which splits them into lines as they come, and Finish closes a last line
 * that has no break; ReadFrom and FromText both run that order, and once kMaxLines lines are
 * stored every later byte is ignored.
 */
#include "definitions/definition_lines.h"

#include <algorithm>
#include <array>

namespace movrant {

DefinitionLines DefinitionLines::FromText(std::string_view text) {
    DefinitionLines lines;
    lines.Feed(text);
    lines.Finish();
    return lines;
}

bool DefinitionLines::ReadFrom(std::FILE* file) {
    std::array<char, 16384> chunk;
    std::size_t total = 0;
    for (;;) {
        if (total >= kMaxBytes) {
            cutShort_ = !Full();
            break;
        }
        const std::size_t wanted = std::min(chunk.size(), kMaxBytes - total);
        const std::size_t got = std::fread(chunk.data(), 1, wanted, file);
        total += got;
        if (!Feed(std::string_view(chunk.data(), got))) break;
        if (got < wanted) {
            if (std::ferror(file)) return false;
            break;
        }
    }
    Finish();
    return true;
}

std::string_view DefinitionLines::Line(std::size_t number) const {
    if (number < 1 || number > lines_.size()) return {};
    return lines_[number - 1];
}

bool DefinitionLines::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (Full()) return false;
        // afterCr_ is set on every byte, so "a\r\r\nb" gives "a", an empty line and "b": the
        // second CR ends the empty line and its LF is swallowed.
        const bool lfOfCrLf = afterCr_ && c == '\n';
        afterCr_ = c == '\r';
        if (lfOfCrLf) continue;
        if (c == '\r' || c == '\n') {
            EndLine();
        } else {
            inLine_ = true;
            // Bytes past kKeptColumns are dropped, but they still mark the line as begun.
            if (current_.size() < kKeptColumns) current_.push_back(c);
        }
    }
    return !Full();
}

void DefinitionLines::Finish() {
    if (inLine_) EndLine();
}

void DefinitionLines::EndLine() {
    if (!Full()) lines_.push_back(std::move(current_));
    current_.clear();
    inLine_ = false;
}

}  // namespace movrant
