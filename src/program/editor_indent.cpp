/*
 * Works out the row and the tab depth of a newly inserted line, and builds single statements and
 * whole blocks with that indentation.
 */
#include "program/editor_indent.h"

#include <algorithm>

namespace movrant::editor {

int InsertionRow(int currentRow, int count) {
    // Clamps the row into 1..count, so -1 or 0 gives 1 and a row past the end gives count; for an
    // empty list (count 0) the result is 0.
    return std::min(std::max(currentRow, 1), std::max(count, 0));
}

int InsertionDepth(std::string_view nextLine) {
    auto depth = static_cast<int>(std::count(nextLine.begin(), nextLine.end(), '\t'));
    for (std::string_view closing : {"Bis", "Sonst", "EndeWenn"}) {
        // Each closing word found adds one level, so "\t\tBis Tastendruck" gives depth 3.
        if (nextLine.find(closing) != std::string_view::npos) ++depth;
    }
    return depth;
}

std::string IndentedLine(int depth, std::string_view statement) {
    std::string line(" ");
    line.append(static_cast<std::size_t>(std::max(depth, 0)), '\t');
    line += statement;
    return line;
}

std::vector<std::string> BlockLines(BlockKind kind, int depth, std::string_view condition) {
    const std::string cond(condition);
    if (kind == BlockKind::Loop) return {IndentedLine(depth, "Wiederhole"), IndentedLine(depth, "Bis " + cond)};
    return {IndentedLine(depth, "Wenn " + cond + " Dann"), IndentedLine(depth, "Sonst"),
            IndentedLine(depth, "EndeWenn")};
}

}  // namespace movrant::editor
