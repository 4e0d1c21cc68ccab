// A recording process for the crash and disk-full tests: it appends Y-t
// records to a run through the real writer and reports on standard output
// what the file has committed, so that the test can kill it (SIGKILL) in
// mid-run or let it meet a size limit.
//
//   experiment_writer_child FILE loop
//       appends without end, one record every 2 ms; "committed N" whenever
//       the committed count changes
//   experiment_writer_child FILE full LIMIT ROUNDS LIFT_AT
//       limits every file it writes to LIMIT bytes (RLIMIT_FSIZE), appends 50
//       records a round for ROUNDS rounds of 150 ms, lifts the limit before
//       round LIFT_AT (never when it is ROUNDS or more), prints each complaint
//       of the writer as "problem TEXT", then "appended N committed M" and
//       "finished 1" or "finished 0" for its attempt to end the run
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "experiment/experiment_file.h"
#include "experiment_files.h"

namespace {

using movrant::exp::ExperimentFile;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

int Loop(movrant::exp::RunWriter& writer) {
    std::int64_t reported = -1;
    for (std::int64_t i = 0;; ++i) {
        writer.Append(movrant::test::YtRecord(i));
        if (const std::int64_t committed = writer.Committed(); committed != reported) {
            reported = committed;
            Say("committed " + std::to_string(committed));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void SetFileSizeLimit(rlim_t soft) {
    const rlimit limit{soft, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

int Full(ExperimentFile& file, movrant::exp::RunWriter& writer, rlim_t limit, int rounds, int liftAt) {
    // Past the limit a write fails with EFBIG instead of killing the process.
    signal(SIGXFSZ, SIG_IGN);
    SetFileSizeLimit(limit);
    std::int64_t i = 0;
    for (int round = 0; round < rounds; ++round) {
        if (round == liftAt) SetFileSizeLimit(RLIM_INFINITY);
        for (int k = 0; k < 50; ++k) writer.Append(movrant::test::YtRecord(i++));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        while (const auto problem = file.TakeWriteProblem()) Say("problem " + *problem);
    }
    Say("appended " + std::to_string(writer.Appended()) + " committed " + std::to_string(writer.Committed()));
    const bool finished = writer.Finish(movrant::exp::RunEnd::kStopped);
    while (const auto problem = file.TakeWriteProblem()) Say("problem " + *problem);
    Say(std::string("finished ") + (finished ? "1" : "0"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    ExperimentFile::Opened opened = ExperimentFile::OpenOrCreate(argv[1], "Kindprozess");
    if (!opened.file) {
        Say("refused " + movrant::exp::ProblemMessage(opened.problem, argv[1]));
        return 1;
    }
    ExperimentFile::Started started = opened.file->StartRun({}, {});
    if (!started.writer) return 1;
    if (std::strcmp(argv[2], "loop") == 0) return Loop(*started.writer);
    if (std::strcmp(argv[2], "full") == 0 && argc == 6) {
        return Full(*opened.file, *started.writer, std::strtoull(argv[3], nullptr, 10), std::atoi(argv[4]),
                    std::atoi(argv[5]));
    }
    return 2;
}
