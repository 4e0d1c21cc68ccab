/*
 * Tests the helpers that place a new line in the editor. InsertionDepth reads the nesting from the
 * line that will follow the insert, and InsertionRow clamps the row the insert goes to.
 * IndentedLine and BlockLines write the text at that depth as one blank followed by one tab per
 * level.
 */
#include "program/editor_indent.h"

#include <gtest/gtest.h>

#include "support/printed_text.h"

#include <string>
#include <vector>

namespace movrant::editor {
namespace {

struct DepthCase {
    std::string_view nextLine;
    int depth;
};

void PrintTo(const DepthCase& c, std::ostream* os) { test::PrintEscaped(c.nextLine, os); }

class InsertionDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(InsertionDepthTest, LandsInsideBlocksInFrontOfClosingLines) {
    EXPECT_EQ(InsertionDepth(GetParam().nextLine), GetParam().depth) << "line: \"" << GetParam().nextLine << '"';
}

// Depth is the count of tabs in the next line, plus one when that line closes a block. So "
// \tSonst" with one tab gives 2 and the new line lands inside the block in front of it, while "
// Ausgang 0 = O" and "ENDE." give 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, InsertionDepthTest,
    ::testing::Values(DepthCase{"ENDE.", 0}, DepthCase{"", 0}, DepthCase{" Ausgang 0 = O", 0},
                      DepthCase{" \t\tAusgang 0 = O", 2}, DepthCase{" Bis Tastendruck", 1},
                      DepthCase{" \tSonst", 2}, DepthCase{" \tEndeWenn", 2},
                      // Substring tests, as written: any "Bis" deepens, "BIS" does not.
                      DepthCase{" Schreibe Bison", 1}, DepthCase{" SCHREIBE BISON", 0},
                      // Tabs anywhere count, not only the leading ones.
                      DepthCase{" Schreibe a\tb", 1}));

// The row is current raised to at least 1 and then cut down to count. So (0, 2) gives 1 and (5, 9)
// gives 5, while (-1, 0) gives 0 because an empty list cuts the 1 back down.
TEST(InsertionRowTest, NeverInFrontOfTheFirstLineNorBeyondTheEnd) {
    struct Case {
        int current, count, row;
    };
    for (const Case& c : {Case{1, 2, 1}, Case{0, 2, 1}, Case{-1, 2, 1}, Case{5, 9, 5}, Case{0, 1, 1}, Case{-1, 0, 0}}) {
        EXPECT_EQ(InsertionRow(c.current, c.count), c.row) << "current " << c.current << ", count " << c.count;
    }
}

TEST(IndentedLineTest, IsOneBlankThenOneTabPerLevel) {
    EXPECT_EQ(IndentedLine(0, "Uhr Start"), " Uhr Start");
    EXPECT_EQ(IndentedLine(3, "Uhr Start"), " \t\t\tUhr Start");
}

TEST(BlockLinesTest, LoopAndIfShareTheirDepth) {
    EXPECT_EQ(BlockLines(BlockKind::Loop, 1, "Tastendruck"),
              (std::vector<std::string>{" \tWiederhole", " \tBis Tastendruck"}));
    EXPECT_EQ(BlockLines(BlockKind::If, 0, "Zahl = 5"),
              (std::vector<std::string>{" Wenn Zahl = 5 Dann", " Sonst", " EndeWenn"}));
}

}  // namespace
}  // namespace movrant::editor
