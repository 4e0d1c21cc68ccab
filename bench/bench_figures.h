#pragma once
// Figures the Google Benchmark programs add to the usual table: the spread of
// hand-timed iterations, their distance from a floor, and each run's times
// kept for ratios printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace movrant::bench {

// Times `exchange` by hand in each iteration (for UseManualTime), then hands
// its result to `check` outside the timed part. The times, in milliseconds.
template <typename Exchange, typename Check>
std::vector<double> TimeEach(benchmark::State& state, Exchange exchange, Check check) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto result = exchange();
        const double ms = Ms(Clock::now() - start);
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        check(result);
    }
    return times;
}

// The median and the worst of `times` (milliseconds) as counters; sorts them.
inline void TimeCounters(benchmark::State& state, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}

// As TimeCounters, and the median set beside the fastest possible `floorMs`.
inline void FloorCounters(benchmark::State& state, std::vector<double>& times, double floorMs) {
    TimeCounters(state, times);
    state.counters["floor_ms"] = floorMs;
    state.counters["median_vs_floor"] = times[times.size() / 2] / floorMs;
}

// Prints the usual table and keeps each run's CPU and wall time (with
// repetitions, the medians) for the figures a program prints in Finalize.
class RunTimesReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = 0;
        double wall = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const Times times{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
                byName_[run.run_name.str()] = times;
                byFunction_[run.run_name.function_name] = times;
            }
        }
    }

protected:
    // By the whole run name ("BM_X/traces:4"), or by the benchmark's function
    // alone; zero for a run that did not happen.
    Times Of(const std::string& name) { return byName_[name]; }
    Times OfFunction(const std::string& function) { return byFunction_[function]; }

private:
    std::map<std::string, Times> byName_;
    std::map<std::string, Times> byFunction_;
};

// Runs the benchmarks the command line selects through `reporter`.
inline void RunBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace movrant::bench
