// The serial link against emulated boards on pseudo-terminals, set beside the
// protocol's own floor: one ReadAnalog exchange (the 2 ms pause after each
// command byte plus the bytes' times on the line at the board's baud rate),
// probes on a silent port (their pauses plus the 210 ms read time-out), and a
// whole search over silent ports, bounded by the probes' time-outs only.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bench_figures.h"
#include "bench_ports.h"
#include "bench_support.h"
#include "boardsim/pty_board.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/serial_probes.h"
#include "hardware/core/hardware_state.h"
#include "hardware/operations.h"
#include "hardware/serial/port_map.h"
#include "hardware/serial/qt_serial_port.h"
#include "hardware/serial/serial_link.h"

namespace {

namespace hw = movrant::hw;
namespace bs = movrant::boardsim;
using movrant::bench::Clock;
using movrant::bench::Ms;

using movrant::bench::MapComPortsOnly;

struct ExchangeCase {
    bs::Board board;
    hw::DeviceKind kind;
    const char* settings;
    int commandBytes;  // each followed by the 2 ms pause
    int replyBytes;
    int bitsPerByte;   // start bit, 8 data bits, stop bits
    int baud;
};

const ExchangeCase kExchanges[] = {
    {bs::Board::Sios, hw::kSios, ":19200,N,8,2", 1, 1, 11, 19200},
    {bs::Board::Dl410, hw::kDl410, ":9600,N,8,2", 2, 1, 11, 9600},
    {bs::Board::Arduino, hw::kCompuLab, ":9600,N,8,1", 1, 1, 10, 9600},
    {bs::Board::Mbad210, hw::kMbad210, ":38400,N,8,2", 1, 2, 11, 38400},
};

void BM_ReadAnalogExchange(benchmark::State& state) {
    const ExchangeCase& c = kExchanges[state.range(0)];
    bs::PtyBoard board(c.board);
    MapComPortsOnly({board.DevicePath()});
    hw::OpenComPort(std::string("COM1") + c.settings);
    hw::Hw().DeviceKind = c.kind;

    std::vector<double> times = movrant::bench::TimeEach(state, [] { return hw::ReadAnalog(1); }, [&](int value) {
        if (value < 0) state.SkipWithError("no reply");
    });
    hw::CloseHardware();

    const double floorMs = 2.0 * c.commandBytes +
                           1000.0 * (c.commandBytes + c.replyBytes) * c.bitsPerByte / static_cast<double>(c.baud);
    movrant::bench::FloorCounters(state, times, floorMs);
    state.SetLabel(bs::InfoOf(c.board).name);
}
BENCHMARK(BM_ReadAnalogExchange)->DenseRange(0, 3)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The waits of one probe on a port where nothing answers.
struct ProbeCase {
    const char* name;
    bool (*probe)(int);
    double expectedMs;
};

const ProbeCase kProbes[] = {
    {"ProbeDl410", hw::ProbeDl410, 22 + 10 + 2 + 210},
    {"Probe19200", hw::Probe19200, 22 + 10 + 2 + 210 + 2 + 210},
    {"ProbeMbad210", hw::ProbeMbad210, 100 + 2 + 210},
    {"ProbeArduino", hw::ProbeArduino, 2 + 210},
};

void BM_ProbeSilentPort(benchmark::State& state) {
    const ProbeCase& c = kProbes[state.range(0)];
    bs::PtyBoard silent(bs::Board::Sios);
    silent.SetFault(bs::Fault::Silence);
    MapComPortsOnly({silent.DevicePath()});
    std::vector<double> times =
        movrant::bench::TimeEach(state, [&c] { return c.probe(1); }, [](auto found) { benchmark::DoNotOptimize(found); });
    hw::CloseHardware();
    movrant::bench::TimeCounters(state, times);
    state.counters["expected_ms"] = c.expectedMs;
    state.counters["median_vs_expected"] = times[times.size() / 2] / c.expectedMs;
    state.SetLabel(c.name);
}
BENCHMARK(BM_ProbeSilentPort)->DenseRange(0, 3)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// All seven probes on every one of `n` mapped, silent ports, the Arduino box
// answered at once: the sum of the probes' waits bounds the search.
void BM_SearchSilentPorts(benchmark::State& state) {
    const int ports = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<bs::PtyBoard>> boards;
    std::vector<std::string> devices;
    for (int i = 0; i < ports; ++i) {
        boards.push_back(std::make_unique<bs::PtyBoard>(bs::Board::Sios));
        boards.back()->SetFault(bs::Fault::Silence);
        devices.push_back(boards.back()->DevicePath());
    }
    MapComPortsOnly(devices);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (hw::SearchHardware() != hw::kSimulation) state.SkipWithError("found a board");
        total = Ms(Clock::now() - start);
        state.SetIterationTime(total / 1000.0);
    }
    double perPort = 0;
    for (const ProbeCase& c : kProbes) perPort += c.expectedMs;
    perPort += 3 * (22 + 10 + 2 + 210);  // CCONTROL, Zelle and CAMFACE probe like the DL410
    state.counters["search_ms"] = total;
    state.counters["bound_ms"] = perPort * ports;
    state.counters["search_vs_bound"] = total / (perPort * ports);
}
BENCHMARK(BM_SearchSilentPorts)->Arg(5)->Arg(50)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// As in movrant-cli: an application object for QSerialPort, then the
// computer's serial ports for the whole run.
int main(int argc, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    const hw::ScopedQtSerialBackend serialPorts;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
