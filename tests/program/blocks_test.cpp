// Loops and if blocks: the order in which lines run, nesting by tab count,
// and the limits of the block tables.
#include <algorithm>

#include "program_test_support.h"

namespace movrant::test {
namespace {

using Lines = std::vector<std::string>;
using Order = std::vector<int>;

// One program as editor lines, together with the zero-based indices of the lines in the order
// Run() reports them.
struct FlowCase {
    const char* name;
    Lines program;
    Order executed;
};

// Prints only the name, so a failing row is identified by its name in the test output.
std::ostream& operator<<(std::ostream& out, const FlowCase& c) { return out << '"' << c.name << '"'; }

class BlockFlowTest : public ProgramTest, public ::testing::WithParamInterface<FlowCase> {};

// Each row must also finish without a run fault, including rows with missing or stray block lines.
TEST_P(BlockFlowTest, RunsTheLinesInThisOrder) {
    SetProgram(GetParam().program);
    EXPECT_EQ(Run(), GetParam().executed);
    EXPECT_EQ(Interp().Fault, RunFault::kNone);
}

// Statement lines start with one blank, and the tabs after it give the block depth. In TrueIf,
// "Sonst" (4) runs and jumps straight to "EndeWenn" (6), skipping 5. In LoopCountsPasses the order
// shows the body and the "Bis" line running three times. In LoopUntilRegister, Zahl goes 2 then 4,
// so "Bis" runs twice; the program has no "ENDE." line and simply stops after its last line, 4.
INSTANTIATE_TEST_SUITE_P(
    Programs, BlockFlowTest,
    ::testing::Values(
        FlowCase{"TrueIf",
                 {"PROGRAMM", " Zahl = 5", " Wenn Zahl = 5 Dann", " \tSchreibe ja", " Sonst", " \tSchreibe nein",
                  " EndeWenn", " Schreibe danach", "ENDE."},
                 {0, 1, 2, 3, 4, 6, 7, 8}},
        FlowCase{"FalseIf",
                 {"PROGRAMM", " Zahl = 4", " Wenn Zahl = 5 Dann", " \tSchreibe ja", " Sonst", " \tSchreibe nein",
                  " EndeWenn", " Schreibe danach", "ENDE."},
                 {0, 1, 2, 4, 5, 6, 7, 8}},
        FlowCase{"FalseIfWithoutElse",
                 {"PROGRAMM", " Wenn Zahl = 5 Dann", " \tSchreibe ja", " EndeWenn", "ENDE."},
                 {0, 1, 3, 4}},
        // The nested block's "Sonst" has more tabs and is passed over.
        FlowCase{"FalseIfSkipsANestedBlock",
                 {"PROGRAMM", " Wenn Zahl = 5 Dann", " \tWenn Zahl = 0 Dann", " \t\tSchreibe innen", " \tSonst",
                  " \tEndeWenn", " Sonst", " \tSchreibe aussen", " EndeWenn", "ENDE."},
                 {0, 1, 6, 7, 8, 9}},
        FlowCase{"NestedTrueInsideTrue",
                 {"PROGRAMM", " Wenn Zahl = 0 Dann", " \tWenn Zahl = 0 Dann", " \t\tSchreibe innen", " \tSonst",
                  " \t\tSchreibe nie", " \tEndeWenn", " Sonst", " \tSchreibe nie", " EndeWenn", "ENDE."},
                 {0, 1, 2, 3, 4, 6, 7, 9, 10}},
        FlowCase{"NestedFalseInsideTrue",
                 {"PROGRAMM", " Wenn Zahl = 0 Dann", " \tWenn Zahl = 1 Dann", " \t\tSchreibe nie", " \tSonst",
                  " \t\tSchreibe innen", " \tEndeWenn", " Sonst", " \tSchreibe nie", " EndeWenn", "ENDE."},
                 {0, 1, 2, 4, 5, 6, 7, 9, 10}},
        // The body runs ten times; "Wiederhole" itself once.
        FlowCase{"LoopCountsPasses",
                 {"PROGRAMM", " Wiederhole", " \tZahl + 1", " Bis Durchl\xE4ufe = 3", "ENDE."},
                 {0, 1, 2, 3, 2, 3, 2, 3, 4}},
        FlowCase{"LoopUntilRegister",
                 {"PROGRAMM", " Wiederhole", " \tZahl + 2", " Bis Zahl > 3", " Schreibe Zahl"},
                 {0, 1, 2, 3, 2, 3, 4}},
        // Missing block ends: the scan finds nothing and the run ends.
        FlowCase{"FalseIfWithoutEnd", {"PROGRAMM", " Wenn Zahl = 5 Dann", " \tSchreibe ja", "ENDE."}, {0, 1}},
        FlowCase{"ElseSkipsWithoutEnd",
                 {"PROGRAMM", " Wenn Zahl = 0 Dann", " \tSchreibe ja", " Sonst", " \tSchreibe nein", "ENDE."},
                 {0, 1, 2, 3}},
        FlowCase{"IfAsLastLine", {"PROGRAMM", " Wenn Zahl = 5 Dann"}, {0, 1}},
        // Stray block lines: "Sonst" uses the empty entry (false, depth 0).
        FlowCase{"StrayElseAtDepthZero", {"PROGRAMM", " Sonst", " Schreibe x", "ENDE."}, {0, 1, 2, 3}},
        FlowCase{"StrayElseDeeperSkips",
                 {"PROGRAMM", " \tSonst", " \tSchreibe nie", " EndeWenn", "ENDE."},
                 {0, 1, 3, 4}},
        FlowCase{"StrayEndIf", {"PROGRAMM", " EndeWenn", " EndeWenn", "ENDE."}, {0, 1, 2, 3}},
        // A "Wenn" line must end in "Dann"; otherwise it is no statement.
        FlowCase{"IfWithoutThen",
                 {"PROGRAMM", " Wenn Zahl = 5", " Schreibe x", " Sonst", " Schreibe y", " EndeWenn"},
                 {0, 1, 2, 3, 4, 5}},
        FlowCase{"NoEndLine", {"PROGRAMM", " Zahl = 1", " Zahl + 1"}, {0, 1, 2}},
        FlowCase{"LinesAfterEndDoNotRun", {"PROGRAMM", "ENDE.", " Zahl = 1"}, {0, 1}}),
    [](const ::testing::TestParamInfo<FlowCase>& row) { return std::string(row.param.name); });

// The pattern XXXXXXXI matches odd values of Zahl, so the four passes alternate between the two
// branches. Afterwards IfTop is back at 0 and LoopTop at -1, with nothing left open.
TEST_F(BlockFlowTest, InnerIfInsideALoopRepeats) {
    SetProgram({"PROGRAMM", " Wiederhole", " \tZahl + 1", " \tWenn Zahl = XXXXXXXI Dann", " \t\tSchreibe ungerade Zahl",
                " \tSonst", " \t\tSchreibe gerade Zahl", " \tEndeWenn", " Bis Durchl\xE4ufe = 4", "ENDE."});
    Run();
    EXPECT_EQ(output.lines, (Lines{"UNGERADE 1", "GERADE 2", "UNGERADE 3", "GERADE 4"}));
    EXPECT_EQ(Interp().IfTop, 0);
    EXPECT_EQ(Interp().LoopTop, -1);
}

TEST_F(BlockFlowTest, LoopEndWithoutOpenLoopEndsTheRun) {
    SetProgram({"PROGRAMM", " \tZahl + 1", " Bis Tastendruck", " Schreibe nie", "ENDE."});
    EXPECT_EQ(Run(), (Order{0, 1, 2}));
    EXPECT_EQ(Interp().Fault, RunFault::kBisWithoutLoop);
    EXPECT_EQ(Interp().FaultLine, 2);
    EXPECT_TRUE(output.lines.empty());
}

// One blank, `depth` tabs and the statement, as the editor indents it.
std::string Indented(int depth, const std::string& statement) {
    // Every statement line starts with one blank, as in the program tables above.
    std::string line(" ");
    line.append(static_cast<std::size_t>(depth), '\t');
    line += statement;
    return line;
}

// Opens `depth` blocks, each one tab deeper, puts one Schreibe line inside, then closes them in
// reverse order. For depth 100 that is 1 + 100 + 1 + 100 + 1 = 203 lines, and the 101st open line
// of a deeper program sits at index 101.
Lines Nested(int depth, const std::string& open, const std::string& close) {
    Lines program{"PROGRAMM"};
    for (int i = 0; i < depth; ++i) program.push_back(Indented(i, open));
    program.push_back(Indented(depth, "Schreibe innen"));
    for (int i = depth - 1; i >= 0; --i) program.push_back(Indented(i, close));
    program.push_back("ENDE.");
    return program;
}

// The statements that open and close one block, and the fault expected when one block too many is
// opened.
struct LimitCase {
    const char* open;
    const char* close;
    RunFault fault;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c) { return out << '"' << Escaped(c.open) << '"'; }

class BlockLimitTest : public ProgramTest, public ::testing::WithParamInterface<LimitCase> {};

// A hundred nested blocks run through and write once. With 101, the run stops on the 101st open
// line, index 101, before the Schreibe line, so nothing is written. The output is cleared between
// the runs so the second check sees only the second run.
TEST_P(BlockLimitTest, HundredOpenBlocksRunAndOneMoreEndsTheRun) {
    const LimitCase& c = GetParam();
    SetProgram(Nested(100, c.open, c.close));
    Run();
    EXPECT_EQ(Interp().Fault, RunFault::kNone);
    EXPECT_EQ(output.lines, (Lines{"INNEN"}));

    output.lines.clear();
    SetProgram(Nested(101, c.open, c.close));
    const Order executed = Run();
    EXPECT_EQ(Interp().Fault, c.fault);
    EXPECT_EQ(Interp().FaultLine, 101);
    EXPECT_EQ(executed.back(), 101);
    EXPECT_TRUE(output.lines.empty());
}

// "Bis Durchläufe = 1" ends each loop after one pass, and "Wenn Zahl = 0" holds with the register
// at 0, so in both kinds every block is entered.
INSTANTIATE_TEST_SUITE_P(Kinds, BlockLimitTest,
                         ::testing::Values(LimitCase{"Wiederhole", "Bis Durchl\xE4ufe = 1", RunFault::kTooManyLoops},
                                           LimitCase{"Wenn Zahl = 0 Dann", "EndeWenn", RunFault::kTooManyIfs}));

// "Bis Tastendruck" never holds without a key, so the first run stays inside all 60 loops (LoopTop
// 59). Had the loop stack been kept, the second run's 60 opens would pass the 100-entry limit and
// fault, instead of ending at 59 again.
TEST_F(BlockLimitTest, StacksAreEmptiedWhenARunStarts) {
    SetProgram(Nested(60, "Wiederhole", "Bis Tastendruck"));
    RunFor(200);  // stopped inside 60 open loops
    EXPECT_EQ(Interp().LoopTop, 59);
    RunFor(200);  // a new run must not stack on top of them
    EXPECT_EQ(Interp().LoopTop, 59);
    EXPECT_EQ(Interp().Fault, RunFault::kNone);
}

// A-Eingang reads board.analog[1], so the else branch writes "99". The auto-stepping clock lets
// the 0.5 s wait end.
TEST_F(BlockFlowTest, ExampleProgramTogglesOrWritesByInputZero) {
    SetProgram({"PROGRAMM", " Wiederhole", " \tWenn Eingang 0 = I Dann", " \t\tAusgang 3 = T", " \tSonst",
                " \t\tSchreibe A-Eingang", " \tEndeWenn", " \tWarte 0.5 Sekunden", " Bis Tastendruck", "ENDE."});
    clock.SetAutoStep(100);
    board.analog[1] = 99;

    board.inputs = 1;
    const Order on = RunFor(60);
    ASSERT_GE(on.size(), 9u);
    EXPECT_EQ(Order(on.begin(), on.begin() + 9), (Order{0, 1, 2, 3, 4, 6, 7, 8, 2}));
    const auto toggles = std::count(on.begin(), on.end(), 3);
    EXPECT_GE(toggles, 3);
    EXPECT_EQ(board.outputs, toggles % 2 ? 8 : 0);
    EXPECT_TRUE(output.lines.empty());

    board.inputs = 0;
    const Order off = RunFor(60);
    ASSERT_GE(off.size(), 9u);
    EXPECT_EQ(Order(off.begin(), off.begin() + 9), (Order{0, 1, 2, 4, 5, 6, 7, 8, 2}));
    EXPECT_EQ(output.lines, Lines(static_cast<std::size_t>(std::count(off.begin(), off.end(), 5)), "99"));
}

}  // namespace
}  // namespace movrant::test
