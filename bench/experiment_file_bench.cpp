// The experiment file's three goals, as a timed program that prints its
// figures:
//   1. writing at 20 ms ticks with four inputs: the CPU share of one core
//      (goal under 1 %), through the real writer and its committer thread,
//      each commit waiting for the disk; and how long a record waited at
//      most until it was committed (goal: within a second);
//   2. the file size of a day of continuous 20 ms recording, 4.32 million
//      records (goal under 200 MB);
//   3. opening an experiment of 100 runs of 1500 records and reading ten of
//      them (goal under 200 ms; the file in the page cache, as after saving).
//
//   experiment_file_bench [SECONDS [RECORDS [FOLDER]]]
// defaults: 30 s of writing, 4320000 records, the temporary folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "experiment/experiment_file.h"
#include "hardware/core/simulation.h"

namespace {

namespace fs = std::filesystem;
using movrant::bench::Clock;
using movrant::bench::CpuSeconds;
using movrant::bench::Ms;
using movrant::exp::ExperimentFile;
using movrant::exp::RunEnd;
using movrant::exp::RunSettings;

// The simulation's four inputs at `ms`, stamped with the sweep time.
movrant::rec::YtSample Sample(std::uint32_t ms, std::int32_t sweepTimeMs) {
    return {movrant::hw::SimulatedAnalog(1, ms), movrant::hw::SimulatedAnalog(2, ms),
            movrant::hw::SimulatedAnalog(3, ms), movrant::hw::SimulatedAnalog(4, ms), sweepTimeMs};
}

RunSettings ContinuousYt() {
    RunSettings settings;
    settings.timeBase = 4;  // " 20 Sekunden": 1000 records 20 ms apart
    settings.continuous = true;
    settings.channel = movrant::rec::YtChannel::ABCD;
    return settings;
}

ExperimentFile::Opened Fresh(const fs::path& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
    return ExperimentFile::Create(path.string(), "Messung");
}

void WritingAtTwentyMilliseconds(const fs::path& path, int seconds) {
    ExperimentFile::Opened opened = Fresh(path);
    if (!opened.file) return;
    auto started = opened.file->StartRun(ContinuousYt(), {});
    movrant::exp::RunWriter& writer = *started.writer;

    const int ticks = seconds * 50;
    std::vector<Clock::time_point> appendedAt;
    appendedAt.reserve(static_cast<std::size_t>(ticks));
    double worstWaitMs = 0;
    const double cpu0 = CpuSeconds();
    const Clock::time_point start = Clock::now();
    for (int tick = 0; tick < ticks; ++tick) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(20 * (tick + 1)));
        const auto ms = static_cast<std::uint32_t>(20 * (tick + 1));
        writer.Append(Sample(ms, (tick % 1000) * 20), tick / 1000 + 1);
        appendedAt.push_back(Clock::now());
        // The oldest record not yet committed: how long has it waited?
        const std::int64_t committed = writer.Committed();
        if (committed < static_cast<std::int64_t>(appendedAt.size()))
            worstWaitMs = std::max(worstWaitMs, Ms(Clock::now() - appendedAt[static_cast<std::size_t>(committed)]));
    }
    const double wall = Ms(Clock::now() - start) / 1000.0;
    const double cpu = CpuSeconds() - cpu0;
    writer.Finish(RunEnd::kStopped);

    // The same loop without the file: what pacing alone costs.
    const double idle0 = CpuSeconds();
    const Clock::time_point idleStart = Clock::now();
    for (int tick = 0; tick < 500; ++tick) {
        std::this_thread::sleep_until(idleStart + std::chrono::milliseconds(20 * (tick + 1)));
        [[maybe_unused]] volatile auto s = Sample(static_cast<std::uint32_t>(tick), 0);
    }
    const double idleShare = (CpuSeconds() - idle0) / (Ms(Clock::now() - idleStart) / 1000.0);

    std::printf("1. Schreiben, 4 Eingänge alle 20 ms, %d s (%d Messwerte):\n", seconds, ticks);
    std::printf("   CPU %.3f s in %.1f s = %.3f %% eines Kerns (Takt ohne Datei: %.3f %%)\n", cpu, wall,
                100.0 * cpu / wall, 100.0 * idleShare);
    std::printf("   CPU je Messwert: %.1f us; längste Wartezeit bis zur Datei (alle 20 ms geprüft): %.0f ms\n",
                1e6 * cpu / ticks, worstWaitMs);
}

void DayOfRecords(const fs::path& path, long records) {
    ExperimentFile::Opened opened = Fresh(path);
    if (!opened.file) return;
    const Clock::time_point start = Clock::now();
    {
        auto started = opened.file->StartRun(ContinuousYt(), {});
        for (long i = 0; i < records; ++i) {
            const auto ms = static_cast<std::uint32_t>(20 * (i + 1));
            started.writer->Append(Sample(ms, static_cast<std::int32_t>((i % 1000) * 20)),
                                   static_cast<std::int32_t>(i / 1000 + 1));
            // A day arrives here in seconds, not in a day: the queue holds
            // only hours, so the committer is given its turn.
            if (i % 100000 == 99999) {
                while (started.writer->Committed() < i + 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        started.writer->Finish(RunEnd::kStopped);
    }
    opened.file.reset();
    const double seconds = Ms(Clock::now() - start) / 1000.0;
    const auto bytes = static_cast<double>(fs::file_size(path));
    // Opening checks every page: this grows with the file.
    const Clock::time_point openStart = Clock::now();
    ExperimentFile::Opened reopened = ExperimentFile::Open(path.string(), ExperimentFile::Access::kRead);
    const bool listed = reopened.file && reopened.file->Runs().value;
    const double openMs = Ms(Clock::now() - openStart);
    reopened.file.reset();
    std::printf("2. Dateigröße für %ld Messwerte (Y-t, 4 Eingänge, Dauer mit 20-s-Durchläufen):\n", records);
    std::printf("   %.1f MB (%.1f Byte je Messwert); für 4,32 Mio. Messwerte: %.1f MB; geschrieben in %.1f s\n",
                bytes / 1e6, bytes / static_cast<double>(records), bytes / static_cast<double>(records) * 4.32e6 / 1e6,
                seconds);
    std::printf("   diese Datei öffnen (mit Prüfung jeder Seite) und die Läufe listen: %.0f ms%s\n", openMs,
                listed ? "" : " (FEHLGESCHLAGEN)");
}

void OpenHundredRunsReadTen(const fs::path& path) {
    {
        ExperimentFile::Opened opened = Fresh(path);
        if (!opened.file) return;
        RunSettings settings;
        settings.timeBase = 14;  // " 60 Minuten": 1500 records
        settings.channel = movrant::rec::YtChannel::ABCD;
        for (int run = 0; run < 100; ++run) {
            auto started = opened.file->StartRun(settings, {});
            for (int i = 0; i < 1500; ++i) {
                const auto ms = static_cast<std::uint32_t>(2400 * (i + 1) + 977 * run);
                started.writer->Append(Sample(ms, 2400 * i));
            }
            started.writer->Finish(RunEnd::kTime);
        }
    }
    std::vector<double> times;
    std::size_t recordsRead = 0;
    for (int repeat = 0; repeat < 21; ++repeat) {
        const Clock::time_point start = Clock::now();
        ExperimentFile::Opened opened = ExperimentFile::Open(path.string(), ExperimentFile::Access::kRead);
        const auto runs = opened.file->Runs();
        recordsRead = 0;
        for (std::size_t k = 0; k < 10; ++k) {
            const auto run = opened.file->ReadRun(runs.value->at(k * 10).id);
            recordsRead += run.value->yt.size();
        }
        opened.file.reset();
        times.push_back(Ms(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("3. Versuch mit 100 Läufen zu 1500 Messwerten (%.1f MB) öffnen, Liste und 10 Läufe lesen (%zu Messwerte):\n",
                static_cast<double>(fs::file_size(path)) / 1e6, recordsRead);
    std::printf("   Median %.1f ms, schnellster %.1f ms, langsamster %.1f ms (21 Mal)\n", times[times.size() / 2],
                times.front(), times.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const long records = argc > 2 ? std::atol(argv[2]) : 4320000;
    const fs::path folder = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
    const fs::path file = folder / "movrant_experiment_bench.mvx";
    WritingAtTwentyMilliseconds(file, seconds);
    DayOfRecords(file, records);
    OpenHundredRunsReadTen(file);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return 0;
}
