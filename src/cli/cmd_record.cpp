// movrant-cli record: the Y-t and bit recorders without a window, for long
// measurements. The same recorder core and the same export lines as the
// window; each kept record is written as soon as it is kept.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "cli/cli_hardware.h"
#include "cli/cli_output.h"
#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/record_options.h"
#include "cli/record_writer.h"
#include "common/rounding.h"
#include "hardware/boards/board_range.h"
#include "hardware/core/clock.h"
#include "hardware/core/device_kind.h"
#include "hardware/operations.h"
#include "recorders/bit_recorder.h"
#include "recorders/board_readings.h"
#include "recorders/export_text.h"
#include "recorders/yt_recorder.h"

namespace movrant::cli {
namespace {

std::atomic<bool> gInterrupted{false};

void OnInterrupt(int) { gInterrupted.store(true); }

// Ctrl+C or a termination request ends the recording between two ticks;
// without SA_RESTART the wait for the next tick returns at once.
void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that went away shows as EPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
}

// Nobody looks at the traces here.
class NoSegments final : public rec::SegmentSink {
public:
    void DrawSegment(int, double, double, double, double) override {}
};

// The one recorder a run drives, Y-t or bit, behind one face.
class Recorder {
public:
    virtual ~Recorder() = default;
    virtual rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) = 0;
    virtual rec::TickOutcome Tick() = 0;
    virtual std::size_t Count() const = 0;
    virtual const rec::SweepParams& Params() const = 0;
    virtual std::string Line(std::size_t index, char separator) const = 0;
    virtual std::int32_t TimeMs(std::size_t index) const = 0;
};

class YtRun final : public Recorder {
public:
    YtRun(hw::Clock& clock, rec::ReadingSource& board, const RecordOptions& options)
        : recorder_(clock), board_(board), channel_(options.channel), dauer_(options.dauer) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (options.hasDefinition[i]) scales_.definitions[i] = &options.definitions[i];
        }
        // The board set-up's row for the board found.
        scales_.countsPerVolt = hw::BoardRangeFor(hw::CurrentDeviceKind()).countsPerVolt;
    }
    rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) override { return recorder_.Switch(position, timeBase); }
    rec::TickOutcome Tick() override { return recorder_.Tick(board_, sink_, channel_, scales_, dauer_); }
    std::size_t Count() const override { return recorder_.Count(); }
    const rec::SweepParams& Params() const override { return recorder_.Params(); }
    std::string Line(std::size_t index, char separator) const override {
        return rec::YtExportLine(recorder_.Kept()[index], channel_, scales_, separator);
    }
    std::int32_t TimeMs(std::size_t index) const override { return recorder_.Kept()[index].TimeMs; }

private:
    rec::YtRecorder recorder_;
    rec::ReadingSource& board_;
    rec::YtChannel channel_;
    bool dauer_;
    rec::InputScales scales_;
    NoSegments sink_;
};

class BitRun final : public Recorder {
public:
    BitRun(hw::Clock& clock, rec::ReadingSource& board) : recorder_(clock), board_(board) {}
    rec::SwitchOutcome Switch(rec::StartSwitch position, int timeBase) override { return recorder_.Switch(position, timeBase); }
    rec::TickOutcome Tick() override { return recorder_.Tick(board_, sink_); }
    std::size_t Count() const override { return recorder_.Count(); }
    const rec::SweepParams& Params() const override { return recorder_.Params(); }
    std::string Line(std::size_t index, char separator) const override {
        return rec::BitExportLine(recorder_.Kept()[index], separator);
    }
    std::int32_t TimeMs(std::size_t index) const override { return recorder_.Kept()[index].TimeMs; }

private:
    rec::BitRecorder recorder_;
    rec::ReadingSource& board_;
    NoSegments sink_;
};

// Waits for the ticks of a precise timer: one interval after the start, then
// every interval on a fixed grid, so the ticks do not drift. A tick that
// comes late is not made up for by a burst of ticks.
class TickPacer {
public:
    explicit TickPacer(std::int32_t intervalMs) : intervalNs_(static_cast<long long>(intervalMs) * 1000000LL) {
        next_ = Now() + intervalNs_;
    }
    // False when interrupted.
    bool WaitForTick() {
        while (!gInterrupted.load()) {
            const long long now = Now();
            if (now >= next_) {
                next_ += intervalNs_;
                if (next_ < now) next_ = now + intervalNs_;
                return true;
            }
            timespec until{static_cast<time_t>(next_ / 1000000000LL), static_cast<long>(next_ % 1000000000LL)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        }
        return false;
    }

private:
    static long long Now() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    }
    long long intervalNs_;
    long long next_;
};

// "Durchlauf 1: 250 von 500 Messwerten, 5,0 s von 10 s" on one terminal line.
class Progress {
public:
    explicit Progress(char separator) : enabled_(isatty(STDERR_FILENO) == 1), separator_(separator) {}
    void Show(long long sweep, std::size_t count, const rec::SweepParams& params, std::int32_t elapsedMs) {
        if (!enabled_) return;
        const std::string line = "\rDurchlauf " + std::to_string(sweep) + ": " + std::to_string(count) + " von " +
                                 std::to_string(params.samples) + " Messwerten, " +
                                 FormatFixed(static_cast<double>(elapsedMs) / 1000.0, 1, separator_) + " s von " +
                                 std::to_string(params.sweepMs / 1000) + " s\x1b[K";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        shown_ = true;
    }
    void End() {
        if (shown_) std::fputc('\n', stderr);
        shown_ = false;
    }

private:
    bool enabled_;
    char separator_;
    bool shown_ = false;
};

}  // namespace

int CmdRecord(const Args& args) {
    if (!args.empty() && args[0] == "xy") return CmdRecordXy(Args(args.begin() + 1, args.end()));
    if (AsksForHelp(args)) return PrintHelp(RecordUsage());
    const std::optional<RecordOptions> parsed = ParseRecordOptions(args);
    if (!parsed) return kExitRefused;
    const RecordOptions& options = *parsed;
    // "--help=..." gets past AsksForHelp, and the parser takes it for help.
    if (options.help) {
        PrintUtf8Line(RecordUsage());
        return kExitOk;
    }
    if (!options.out.empty() && !OutFileWritable(options.out)) {
        PrintError("Die Ausgabedatei \u201E" + options.out + "\u201C lässt sich nicht schreiben.");
        return kExitRefused;
    }

    // A log must never carry simulated values as if they were measured.
    if (const int status = ConnectBoard(options.board); status != kExitOk) return status;

    std::FILE* out = stdout;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> outFile(nullptr, std::fclose);
    if (!options.out.empty()) {
        outFile.reset(std::fopen(options.out.c_str(), "wb"));
        if (!outFile) {
            PrintError("Die Ausgabedatei \u201E" + options.out + "\u201C lässt sich nicht schreiben.");
            return kExitRefused;
        }
        out = outFile.get();
    }
    CatchInterrupts();

    // The virtual clock starts at 0 and moves on by exactly one interval
    // before each tick; the hardware layer reads it too, so the simulation's
    // waves repeat run after run.
    hw::ManualClock virtualClock(0);
    std::optional<hw::ScopedClock> clockGuard;
    if (options.virtualClock) clockGuard.emplace(virtualClock);
    hw::Clock& clock = options.virtualClock ? static_cast<hw::Clock&>(virtualClock) : hw::CurrentClock();

    rec::BoardReadings board;
    std::unique_ptr<Recorder> recorder;
    if (options.kind == RecordKind::kYt) {
        recorder = std::make_unique<YtRun>(clock, board, options);
    } else {
        recorder = std::make_unique<BitRun>(clock, board);
    }
    const char separator = options.decimal.value_or(LocaleDecimalSeparator());
    RecordWriter writer(out);
    Progress progress(separator);

    recorder->Switch(rec::StartSwitch::kRun, options.timeBase);
    const std::int32_t interval = recorder->Params().intervalMs;
    TickPacer pacer(interval);
    long long sweep = 1;
    int status = kExitOk;
    bool blankLineOwed = false;
    for (;;) {
        if (options.virtualClock) {
            if (gInterrupted.load()) break;
            virtualClock.Advance(static_cast<std::uint32_t>(interval));
        } else if (!pacer.WaitForTick()) {
            break;
        }
        const std::size_t before = recorder->Count();
        const rec::TickOutcome outcome = recorder->Tick();
        if (outcome == rec::TickOutcome::kReadFailed) {
            progress.End();
            hw::CloseHardware();
            PrintError("Die Hardware antwortet nicht mehr: die Aufzeichnung endet nach " + std::to_string(sweep) +
                       ". Durchlauf, " + std::to_string(before) + " Messwerten.");
            status = kExitFailure;
            break;
        }
        if (outcome == rec::TickOutcome::kKept) {
            std::string text;
            if (blankLineOwed) text += rec::kExportLineEnd;
            blankLineOwed = false;
            text += recorder->Line(before, separator);
            const RecordWriter::Status written = writer.Write(text);
            if (written == RecordWriter::Status::kReaderGone) break;
            if (written == RecordWriter::Status::kFailed) {
                progress.End();
                PrintError("Schreiben fehlgeschlagen: " + writer.Reason());
                status = kExitFailure;
                break;
            }
            progress.Show(sweep, recorder->Count(), recorder->Params(), recorder->TimeMs(before));
            continue;
        }
        // The sweep ended; its last tick's record is not kept.
        recorder->Switch(rec::StartSwitch::kStop, options.timeBase);
        if (!options.dauer || (options.sweeps > 0 && sweep >= options.sweeps)) break;
        recorder->Switch(rec::StartSwitch::kRun, options.timeBase);
        ++sweep;
        blankLineOwed = true;
    }
    progress.End();
    return status;
}

}  // namespace movrant::cli
