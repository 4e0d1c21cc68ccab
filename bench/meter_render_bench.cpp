// The I/O page sets four meters up to a hundred times a second, and every
// change composes a whole meter picture: this measures one composition.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/definitions/def_anal.h"

namespace {

void BM_MeterRenderScale(benchmark::State& state) {
    TDefAnal meter;
    meter.resize(197, 129);
    int value = 0;
    for (auto _ : state) {
        // Masking with 255 keeps the value in 0..255 and changes it each iteration (255 is
        // followed by 0), so every Render() composes a new picture.
        meter.SetValue(value++ & 255);
        benchmark::DoNotOptimize(meter.Render());
    }
}
BENCHMARK(BM_MeterRenderScale);

void BM_MeterRenderDefinition(benchmark::State& state) {
    TDefAnal meter;
    meter.resize(197, 129);
    movrant::SensorDefinition definition{};
    definition.MarkCount = 11;
    for (int k = 0; k < 11; ++k) {
        // Eleven marks spread evenly from 0.0 to 1.0, labelled "0" to "100".
        definition.MarkPositions[k] = k / 10.0;
        definition.MarkLabels[k].Assign(std::to_string(k * 10));
    }
    // Integer division: row 128 gives 501 and row 255 gives 1000.
    for (int r = 0; r < movrant::kTableSize; ++r) definition.PositionTable[r] = r * 1000 / 255;
    meter.SetDefinition(definition);
    int value = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles the value over 0..1023.
        meter.SetValue(value++ & 1023);
        benchmark::DoNotOptimize(meter.Render());
    }
}
BENCHMARK(BM_MeterRenderDefinition);

}  // namespace

int main(int argc, char** argv) {
    // The platform must be chosen before QApplication is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
