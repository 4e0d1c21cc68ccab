// Steps per second of the interpreter at full speed (step delay 0), without a
// window: a loop of ten simple statements on the simulation, lines marked as
// the window marks them, "Schreibe" into an output that keeps nothing.
#include <benchmark/benchmark.h>

#include <string_view>

#include "program/beeper.h"
#include "program/interpreter.h"
#include "program/interpreter_state.h"
#include "program/key_state_table.h"
#include "program/output_window.h"
#include "program/program_hardware.h"
#include "program/run_context.h"
#include "program/vector_program_list.h"

namespace {

class DiscardingOutput final : public movrant::OutputWindow {
public:
    void AppendLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void Clear() override {}
};

class SilentBeeper final : public movrant::Beeper {
public:
    void Beep() override {}
};

void BM_ExecuteStepTenStatementLoop(benchmark::State& state) {
    movrant::VectorProgramList program({
        "PROGRAMM",
        " Wiederhole",
        " \tZahl + 1",
        " \tAusg\xE4nge = Zahl",
        " \tAusgang 3 = T",
        " \tZahl * 3",
        " \tAusg\xE4nge = XXXXIOIO",
        " \tZahl - 7",
        " \tAusgang 0 = I",
        " \tZahl / 2",
        " \tSchreibe Zahl",
        " \tUhr Start",
        " Bis Zahl = 300",  // never true: the register stays below 256
        "ENDE.",
    });
    DiscardingOutput output;
    SilentBeeper beeper;
    movrant::KeyStateTable keys;
    movrant::RunContext context{program, output, movrant::LayerHardware(), keys, beeper, ','};
    movrant::SetStepDelay(0);
    movrant::ResetRunPosition(0);

    for (auto _ : state) {
        benchmark::DoNotOptimize(movrant::ExecuteStep(context));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExecuteStepTenStatementLoop);

}  // namespace

BENCHMARK_MAIN();
