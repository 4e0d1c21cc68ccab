// "Warte" on the stopwatch and the program clock, on a clock the test sets.
#include <limits>

#include "program_test_support.h"

namespace movrant::test {
namespace {

// A "Warte" line and the wait length, in milliseconds, that it must leave in the interpreter.
struct WaitCase {
    const char* line;
    std::int32_t waitMs;
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << '"' << Escaped(c.line) << '"'; }

class WaitLengthTest : public ProgramTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitLengthTest, SecondsBecomeMilliseconds) {
    ExecuteLine(GetParam().line);
    EXPECT_EQ(Interp().WaitLengthMs, GetParam().waitMs);
}

// Seconds are rounded to whole milliseconds with halves going to even: 0.5 ms gives 0, and 1.5 and
// 2.5 ms both give 2. Either decimal separator is read, and lengths past the 32-bit range are
// clamped to its ends. A line with no number, or without "Sekunden", gives no wait.
INSTANTIATE_TEST_SUITE_P(
    Lines, WaitLengthTest,
    ::testing::Values(WaitCase{" Warte 2.5 Sekunden", 2500}, WaitCase{" Warte 2,5 Sekunden", 2500},
                      WaitCase{" \twarte 3 sekunden", 3000}, WaitCase{" Warte 0.0005 Sekunden", 0},
                      WaitCase{" Warte 0.0015 Sekunden", 2}, WaitCase{" Warte 0.0025 Sekunden", 2},
                      WaitCase{" Warte -1 Sekunden", -1000}, WaitCase{" Warte abc Sekunden", 0},
                      WaitCase{" Warte 5", 0}, WaitCase{" Warte Sekunden", 0}, WaitCase{" Warte  Sekunden", 0},
                      WaitCase{" Warte 2.5Sekunden", 2000},  // the character before "SEKUNDEN" is cut off
                      WaitCase{" Warte 1e9 Sekunden", std::numeric_limits<std::int32_t>::max()},
                      WaitCase{" Warte -1e9 Sekunden", std::numeric_limits<std::int32_t>::min()},
                      WaitCase{" Warte nan Sekunden", 0}));

class WaitTest : public ProgramTest {};

TEST_F(WaitTest, LineAfterTheWaitRunsInTheStepAfterTheOneThatEndsIt) {
    SetProgram({"PROGRAMM", " Warte 2 Sekunden", " Ausg\xE4nge = 1", "ENDE."});
    ResetRunPosition(0);
    ExecuteStep(context);
    ExecuteStep(context);  // "Warte" at 0 ms
    clock.Set(1999);
    EXPECT_TRUE(ExecuteStep(context));
    EXPECT_EQ(Interp().WaitLengthMs, 2000);
    clock.Set(2000);
    EXPECT_TRUE(ExecuteStep(context));  // finds the wait over, runs no line
    EXPECT_EQ(Interp().WaitLengthMs, 0);
    EXPECT_EQ(board.outputs, 0);
    EXPECT_TRUE(ExecuteStep(context));
    EXPECT_EQ(board.outputs, 1);
}

// The -1000 ms wait is over at once, but the step that finds it over is left out of the listed
// lines, which is the one step it costs.
TEST_F(WaitTest, NegativeWaitCostsOneStep) {
    SetProgram({"PROGRAMM", " Warte -1 Sekunden", " Ausg\xE4nge = 1", "ENDE."});
    EXPECT_EQ(Run(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(board.outputs, 1);
}

// The start is 2^32 - 1000, so at 999 after the wrap 1999 ms have passed, and at 1000 exactly
// 2000, as if the counter had not wrapped.
TEST_F(WaitTest, WaitAcrossTheCounterWrap) {
    clock.Set(0xFFFFFC18u);  // 1 s before the 32-bit counter wraps
    ExecuteLine(" Warte 2 Sekunden");
    clock.Set(999);
    ExecuteStep(context);
    EXPECT_EQ(Interp().WaitLengthMs, 2000);
    clock.Set(1000);
    ExecuteStep(context);
    EXPECT_EQ(Interp().WaitLengthMs, 0);
}

TEST_F(WaitTest, WaitOfAStoppedRunIsFinishedBeforeTheNewRunStarts) {
    SetProgram({"PROGRAMM", " Zahl = 9", " Warte 5 Sekunden", "ENDE."});
    RunFor(3);
    ResetRunPosition(0);  // stop and start again
    clock.Set(4000);
    EXPECT_TRUE(ExecuteStep(context));
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(Interp().NumberRegister, 9);  // line 0 has not run yet
}

class ProgramClockTest : public ProgramTest {};

// Zeit is counted from Uhr Start at 101000 ms: 2.5 s at 103500, and 3 s held from Uhr Stop at
// 104000. That value is shown at 190000, with the trailing s upper-cased.
TEST_F(ProgramClockTest, StartStopAndWrite) {
    SetProgram({"PROGRAMM", " Schreibe Zeit", " Uhr Start", " Schreibe Zeit", " Uhr Stop", " Schreibe Zeit s", "ENDE."});
    clock.Set(100000);
    ResetRunPosition(0);
    ExecuteStep(context);
    ExecuteStep(context);  // before any "Uhr Start" in the run: 0
    clock.Set(101000);
    ExecuteStep(context);
    clock.Set(103500);
    ExecuteStep(context);
    clock.Set(104000);
    ExecuteStep(context);
    clock.Set(190000);
    ExecuteStep(context);  // stopped: the value taken at "Uhr Stop"
    EXPECT_EQ(output.lines, (std::vector<std::string>{"0", "2,5", "3 S"}));

    // A new run starts with the clock at 0 again.
    output.lines.clear();
    Run();
    EXPECT_EQ(output.lines.front(), "0");
}

TEST_F(ProgramClockTest, DecimalSeparatorComesFromTheFrontEnd) {
    context.decimalSeparator = '.';
    clock.Set(1000);
    ExecuteLine(" Uhr Start");
    clock.Set(1250);
    ExecuteLine(" Schreibe Zeit");
    EXPECT_EQ(output.lines, (std::vector<std::string>{"0.25"}));
}

// Started 1000 ms before the wrap, the clock reads 1.5 s at 500 after it.
TEST_F(ProgramClockTest, ClockRunsOnAcrossTheCounterWrap) {
    clock.Set(0xFFFFFC18u);
    ExecuteLine(" Uhr Start");
    clock.Set(500);
    ExecuteLine(" Schreibe Zeit");
    ExecuteLine(" Uhr Stop");
    EXPECT_EQ(output.lines, (std::vector<std::string>{"1,5"}));
    EXPECT_DOUBLE_EQ(Interp().ClockValue, 1.5);
}

}  // namespace
}  // namespace movrant::test
