#pragma once
// Where and how deep the editor inserts lines. A program line is one blank,
// one tab per nesting level, then the statement; the tabs carry meaning, since
// the interpreter pairs Wenn/Sonst/EndeWenn by them.
#include <string>
#include <string_view>
#include <vector>

namespace movrant::editor {

enum class BlockKind { Loop, If };

// Row a new line goes to, given the list's current row (-1 for none) and its
// item count: in front of the current line, never in front of "PROGRAMM" (row
// 0), and at most at the end of a list that lacks its closing line.
int InsertionRow(int currentRow, int count);

// Depth of a line inserted in front of `nextLine`: its tab count, one more in
// front of a block's closing line ("Bis", "Sonst", "EndeWenn" anywhere in it,
// letter case as written), so the new line lands inside the block.
int InsertionDepth(std::string_view nextLine);

// One blank, `depth` tabs, the statement.
std::string IndentedLine(int depth, std::string_view statement);

// The lines of a whole block at `depth`: a loop's "Wiederhole" and
// "Bis <condition>", or an if's "Wenn <condition> Dann", "Sonst", "EndeWenn".
std::vector<std::string> BlockLines(BlockKind kind, int depth, std::string_view condition);

}  // namespace movrant::editor
