/*
 * Checks how definition text is split into lines: every break form, line numbers past the end, and
 * the limits on kept lines and columns. It also covers reading a file in chunks with a CR LF that
 * crosses a chunk border.
 */
#include "definitions/definition_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "definition_test_files.h"

namespace movrant {
namespace {

// Lines are numbered from 1, so this walks 1 to Count() inclusive.
std::vector<std::string> AllLines(const DefinitionLines& lines) {
    std::vector<std::string> out;
    for (std::size_t n = 1; n <= lines.Count(); ++n) out.emplace_back(lines.Line(n));
    return out;
}

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, SplitAsWritten) {
    EXPECT_EQ(AllLines(DefinitionLines::FromText(GetParam().text)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBreakForm, LineBreaks,
    testing::Values(BreakCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, BreakCase{"Lf", "a\nb\n", {"a", "b"}},
                    BreakCase{"Cr", "a\rb\r", {"a", "b"}}, BreakCase{"NoFinalBreak", "a\r\nb", {"a", "b"}},
                    BreakCase{"EmptyLineCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                    BreakCase{"EmptyLineCr", "a\r\rb", {"a", "", "b"}},
                    // LF then CR is two breaks, not one: the CR ends an empty line.
                    BreakCase{"LfCr", "a\n\rb", {"a", "", "b"}},
                    BreakCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    BreakCase{"OnlyBreak", "\r\n", {""}}, BreakCase{"Nothing", "", {}}),
    [](const testing::TestParamInfo<BreakCase>& row) { return row.param.name; });

TEST(DefinitionLines, LinesPastTheEndAreEmpty) {
    const DefinitionLines lines = DefinitionLines::FromText("a\r\nb");
    EXPECT_EQ(lines.Line(0), "");
    EXPECT_EQ(lines.Line(2), "b");
    EXPECT_EQ(lines.Line(3), "");
    EXPECT_EQ(lines.Line(100000), "");
}

TEST(DefinitionLines, KeepsOnlyWhatTheFormatCanReach) {
    // One 1000-character line, then 2000 numbered lines. Only kMaxLines lines are kept, and only
    // the first kKeptColumns columns of each.
    std::string text(1000, 'x');
    for (int i = 0; i < 2000; ++i) text += "\r\n" + std::to_string(i);
    const DefinitionLines lines = DefinitionLines::FromText(text);
    EXPECT_EQ(lines.Count(), DefinitionLines::kMaxLines);
    EXPECT_EQ(lines.Line(1), std::string(DefinitionLines::kKeptColumns, 'x'));
    EXPECT_EQ(lines.Line(DefinitionLines::kMaxLines), std::to_string(DefinitionLines::kMaxLines - 2));
}

// The file is read in chunks; a CR LF split across two of them is still one break.
TEST(DefinitionLines, CrLfAcrossReadChunks) {
    const std::string path = testing::TempDir() + "crlf_chunks.def";
    // The CR sits at byte offset 16383, 16384 or 32767 from the start, so the pair lands on and
    // around those offsets.
    for (const std::size_t before : {16383u, 16384u, 32767u}) {
        test::WriteBytes(path, std::string(before, 'x') + "\r\ny\r\n");
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        DefinitionLines lines;
        EXPECT_TRUE(lines.ReadFrom(file));
        std::fclose(file);
        // The long run is cut to kKeptColumns, and the CR LF counts as one break with no empty
        // line after it.
        EXPECT_EQ(AllLines(lines), (std::vector<std::string>{std::string(DefinitionLines::kKeptColumns, 'x'), "y"}))
            << before << " bytes before the break";
    }
}

}  // namespace
}  // namespace movrant
