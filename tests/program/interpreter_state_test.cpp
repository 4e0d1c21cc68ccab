// The reset between tests must leave nothing of a run behind, whatever
// fields the record gains later.
#include "program/interpreter_state.h"

#include <gtest/gtest.h>

namespace movrant {
namespace {

TEST(InterpreterState, ResetLeavesNothingOfARunBehind) {
    InterpreterState& s = Interp();
    s.CurrentLine = 7;
    s.NumberRegister = -3;
    s.ClockRunning = true;
    s.ClockValue = 2.5;
    s.WaitLengthMs = 40;
    s.LoopTop = 4;
    s.LoopPasses[3] = 9;
    s.IfTop = 2;
    s.IfResult[2] = true;
    s.MarkLines = false;
    s.Fault = RunFault::kTooManyIfs;
    s.FaultLine = 12;
    SetStepDelay(0);

    ResetInterpreterState();

    EXPECT_TRUE(static_cast<const InterpreterFields&>(s) == InterpreterFields{});
    EXPECT_EQ(s.StepDelayMs.load(), 500);
}

}  // namespace
}  // namespace movrant
