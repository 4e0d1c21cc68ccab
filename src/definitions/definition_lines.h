#pragma once
// A definition file as the reader sees it: numbered lines of bytes, where any
// line past the end reads as empty. Only as much of the file is kept as the
// format can use, so choosing a huge or binary file by mistake costs neither
// memory nor time.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/sensor_definition.h"

namespace movrant {

class DefinitionLines {
public:
    // The last line the format can reach: the position table ends at line
    // 523 + N, and N is at most kMaxMarks.
    static constexpr std::size_t kMaxLines = 523 + kMaxMarks;
    // The widest field read is the sensor name, columns 20 to 59; the rest of a
    // longer line is never looked at.
    static constexpr std::size_t kKeptColumns = 64;

    // Splits text at CR LF, a lone LF or a lone CR. A break at the very end
    // does not start another line.
    static DefinitionLines FromText(std::string_view text);

    // A definition file is about 10 KB. A file that has not given all the
    // lines the format can use within this many bytes is no definition file,
    // and reading it further would only cost time (a file of one endless line).
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // Reads the file from its current position up to kMaxLines lines or
    // kMaxBytes bytes, whichever comes first. Returns false on a read error,
    // with errno set by the C library.
    bool ReadFrom(std::FILE* file);
    // True when ReadFrom stopped at kMaxBytes with lines still wanted.
    bool CutShort() const { return cutShort_; }

    // Line `number`, counted from 1; empty past the end.
    std::string_view Line(std::size_t number) const;
    std::size_t Count() const { return lines_.size(); }

private:
    // Feeds bytes into the splitter; returns false once no more lines are wanted.
    bool Feed(std::string_view bytes);
    // Ends the last line if it has no break of its own.
    void Finish();
    void EndLine();
    bool Full() const { return lines_.size() >= kMaxLines; }

    std::vector<std::string> lines_;
    std::string current_;
    bool inLine_ = false;   // bytes seen since the last line ended
    bool afterCr_ = false;  // the previous byte was CR, so an LF now belongs to it
    bool cutShort_ = false;
};

}  // namespace movrant
