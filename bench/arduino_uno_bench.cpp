// The firmware on the emulated Uno (paced to real time) through the program's
// serial code: one ReadAnalog round trip set beside the protocol's floor, and
// a whole "movrant-cli search --arduino-wait 0" that ends at the Uno on COM1.
//   arduino_uno_bench [--benchmark_filter=...]
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "avrboard/avr_board.h"
#include "bench_figures.h"
#include "bench_ports.h"
#include "bench_support.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "hardware/serial/port_map.h"
#include "hardware/serial/qt_serial_port.h"
#include "hardware/serial/serial_link.h"

extern char** environ;

namespace {

namespace hw = movrant::hw;
using movrant::bench::Clock;
using movrant::bench::Ms;

using movrant::bench::MapComPortsOnly;

// The 2 ms pause after the command byte plus the command and the answer, ten
// bit times each at 9600 baud, one after the other.
constexpr double kFloorMs = 2.0 + 2 * 10 * 1000.0 / 9600;

void BM_UnoReadAnalog(benchmark::State& state) {
    movrant::avrboard::AvrBoard board(MOVRANT_UNO_FIRMWARE);
    board.SetVoltage(0, 2.5);
    MapComPortsOnly({board.DevicePath()});
    hw::OpenComPort("COM1:9600,N,8,1");
    hw::Hw().DeviceKind = hw::kCompuLab;

    int missing = 0;  // no answer within the read time-out
    int wrong = 0;    // an answer, but not the reading of 2.5 V
    std::vector<double> times = movrant::bench::TimeEach(state, [] { return hw::ReadAnalog(1); }, [&](int value) {
        if (value < 0) ++missing;
        else if (value != 128) ++wrong;
    });
    hw::CloseHardware();

    movrant::bench::FloorCounters(state, times, kFloorMs);
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["emulation_behind_s"] = board.SecondsBehind();
    state.counters["missing"] = missing;
    state.counters["wrong"] = wrong;
}
BENCHMARK(BM_UnoReadAnalog)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// USB first (nothing there), then COM1: six probes that the Uno must not
// answer, and the Arduino probe without waiting at its box.
void BM_CliSearchEndsAtUno(benchmark::State& state) {
    movrant::avrboard::AvrBoard board(MOVRANT_UNO_FIRMWARE);
    MapComPortsOnly({board.DevicePath()});
    std::vector<double> times;
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(MOVRANT_CLI), const_cast<char*>("search"),
                        const_cast<char*>("--arduino-wait"), const_cast<char*>("0"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto start = Clock::now();
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, MOVRANT_CLI, &actions, nullptr, argv, environ) == 0) waitpid(child, &status, 0);
        const double ms = Ms(Clock::now() - start);
        posix_spawn_file_actions_destroy(&actions);
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        if (status != 0) state.SkipWithError("search failed");
    }
    movrant::bench::TimeCounters(state, times);
}
BENCHMARK(BM_CliSearchEndsAtUno)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    const movrant::hw::ScopedQtSerialBackend serialPorts;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
