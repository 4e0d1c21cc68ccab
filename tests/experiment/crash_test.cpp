// A recording process killed with SIGKILL in mid-run, and one whose files
// may grow no further: the file keeps every record it committed, without a
// gap, and the cut-off run shows as aborted; reading such a file changes
// nothing in it, opening it for writing marks the run.
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <string>

#include "experiment/experiment_file.h"
#include "experiment/sqlite_db.h"
#include "experiment_files.h"
#include "writer_child_process.h"

namespace {

using movrant::exp::ExperimentFile;
using movrant::exp::OpenProblem;
using movrant::exp::RunEnd;
namespace fs = std::filesystem;

// Returns the integer that follows "word " in line, or -1 when the word is absent. std::stoll
// stops at the first non-digit, so for "appended 1500 committed 1480" the word "appended" gives
// 1500 and "committed" gives 1480.
std::int64_t NumberAfter(const std::string& line, const std::string& word) {
    const auto at = line.find(word + " ");
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + word.size() + 1));
}

// The run's records are the first ones the child made, in order.
void ExpectPrefixOfTheChildsRecords(ExperimentFile& file, movrant::exp::RunId id, std::int64_t count) {
    // The run must hold exactly count records, both in the samples read and in its own record
    // count. Record i must equal YtRecord(i), the generator the child appends with, so a gap or a
    // reordering fails at the first wrong index.
    const auto run = file.ReadRun(id);
    ASSERT_TRUE(run.value);
    ASSERT_EQ(static_cast<std::int64_t>(run.value->yt.size()), count);
    EXPECT_EQ(run.value->info.records, count);
    for (std::int64_t i = 0; i < count; ++i) {
        const movrant::rec::YtSample want = movrant::test::YtRecord(i);
        const movrant::rec::YtSample& got = run.value->yt[static_cast<std::size_t>(i)];
        ASSERT_TRUE(got.RawA == want.RawA && got.RawB == want.RawB && got.RawC == want.RawC && got.RawD == want.RawD &&
                    got.TimeMs == want.TimeMs)
            << "record " << i;
    }
}

// Reads the stored ended column straight through SQLite, read-only and past ExperimentFile, to see
// what the file holds rather than what a reader reports. Gives "?" when the file does not open or
// has no run with that id, and "NULL" when the column is empty.
std::string EndInTheFile(const fs::path& file, movrant::exp::RunId id) {
    movrant::exp::SqliteDb db;
    if (db.Open(file.string(), SQLITE_OPEN_READONLY) != SQLITE_OK) return "?";
    movrant::exp::Statement select = db.Prepare("SELECT ended FROM runs WHERE id = ?1");
    select.Bind(1, id);
    if (select.Step() != SQLITE_ROW) return "?";
    return select.IsNull(0) ? "NULL" : select.Text(0);
}

TEST(KilledWriter, KeepsEveryCommittedRecordAndTheRunShowsAsAborted) {
    movrant::test::ScratchFolder dir("movrant_killed");
    const fs::path file = dir.Path() / "dauer.mvx";
    movrant::test::WriterChild child({file.string(), "loop"});

    // Lines without "committed" give -1, which std::max ignores; an empty ReadLine means the
    // child's output ended before 100 commits.
    std::int64_t committed = 0;
    while (committed < 100) {
        const auto line = child.ReadLine();
        ASSERT_TRUE(line) << "the child stopped committing at " << committed;
        committed = std::max(committed, NumberAfter(*line, "committed"));
    }
    {
        // While it records, nobody else may write, and readers see a run
        // without an end rather than an aborted one.
        EXPECT_EQ(ExperimentFile::Open(file.string(), ExperimentFile::Access::kWrite).problem.kind, OpenProblem::kInUse);
        ExperimentFile::Opened reader = ExperimentFile::Open(file.string(), ExperimentFile::Access::kRead);
        ASSERT_TRUE(reader.file);
        const auto runs = reader.file->Runs();
        ASSERT_TRUE(runs.value && runs.value->size() == 1);
        EXPECT_FALSE(runs.value->front().end);
        // The count is at least committed, since the child may have committed more after its last
        // report.
        EXPECT_GE(runs.value->front().records, committed);
    }
    child.Kill();
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Both the main file and its -wal log are snapshotted. A non-empty log means some commits live
    // only there, so the read below must find them without folding the log into the main file.
    const std::string mainBefore = movrant::test::FileBytes(file);
    const std::string logBefore = movrant::test::FileBytes(file.string() + "-wal");
    ASSERT_FALSE(logBefore.empty()) << "the commits since the last checkpoint are in the log";
    std::int64_t kept = 0;
    {
        ExperimentFile::Opened reader = ExperimentFile::Open(file.string(), ExperimentFile::Access::kRead);
        ASSERT_TRUE(reader.file) << movrant::exp::ProblemMessage(reader.problem, file.string());
        const auto runs = reader.file->Runs();
        ASSERT_TRUE(runs.value && runs.value->size() == 1);
        // The reader reports the run as aborted while the file still stores no end, as the NULL
        // checked below shows: reading derives the end without writing it.
        EXPECT_EQ(runs.value->front().end, RunEnd::kAborted);
        EXPECT_FALSE(runs.value->front().endedAt.empty()) << "the time of its last write";
        kept = runs.value->front().records;
        EXPECT_GE(kept, committed);
        ExpectPrefixOfTheChildsRecords(*reader.file, 1, kept);
    }
    EXPECT_EQ(movrant::test::FileBytes(file), mainBefore) << "reading changes nothing";
    EXPECT_EQ(movrant::test::FileBytes(file.string() + "-wal"), logBefore);
    EXPECT_EQ(EndInTheFile(file, 1), "NULL");

    {
        // With the child gone, the write open succeeds, sees the same records, and numbers the
        // next run 2 with the default name "Lauf 2".
        ExperimentFile::Opened writer = ExperimentFile::Open(file.string(), ExperimentFile::Access::kWrite);
        ASSERT_TRUE(writer.file) << movrant::exp::ProblemMessage(writer.problem, file.string());
        ExpectPrefixOfTheChildsRecords(*writer.file, 1, kept);
        auto next = writer.file->StartRun({}, {});
        ASSERT_TRUE(next.writer);
        EXPECT_EQ(next.writer->Id(), 2);
        next.writer->Append(movrant::test::YtRecord(0));
        ASSERT_TRUE(next.writer->Finish(RunEnd::kStopped));
        const auto runs = writer.file->Runs();
        ASSERT_TRUE(runs.value && runs.value->size() == 2);
        EXPECT_EQ(runs.value->at(0).end, RunEnd::kAborted);
        EXPECT_EQ(runs.value->at(1).settings.name, "Lauf 2");
        EXPECT_EQ(runs.value->at(1).end, RunEnd::kStopped);
    }
    // Once the writer's scope ends, the log is gone and the aborted end is stored in the run's
    // row.
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close folds the log into the file";
    EXPECT_EQ(EndInTheFile(file, 1), "aborted") << "marked when opened for writing";
}

struct FullDiskCase {
    const char* name;
    int liftAt;  // the round before which the limit goes; 30 (the last) never
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

// The child appends 50 records in each of 30 rounds under a 40000-byte file limit, so 30 × 50 =
// 1500 records are appended whatever happens to the writes.
TEST_P(FullDisk, IsToldOnceAndWhatWasCommittedStays) {
    movrant::test::ScratchFolder dir("movrant_full");
    const fs::path file = dir.Path() / "voll.mvx";
    // About the size of a new file: the log meets the limit after a few commits.
    movrant::test::WriterChild child({file.string(), "full", "40000", "30", std::to_string(GetParam().liftAt)});
    std::vector<std::string> problems;
    std::int64_t appended = -1, committed = -1;
    std::string finished;
    // Reads until the child's output ends. Problem lines are collected, the appended and committed
    // counts come from the child's summary line, and substr(8) and substr(9) drop the "problem "
    // and "finished " prefixes.
    while (const auto line = child.ReadLine()) {
        if (line->starts_with("problem ")) problems.push_back(line->substr(8));
        if (line->starts_with("appended ")) {
            appended = NumberAfter(*line, "appended");
            committed = NumberAfter(*line, "committed");
        }
        if (line->starts_with("finished ")) finished = line->substr(9);
    }
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // However many writes the limit refuses, the writer's complaint must appear exactly once,
    // naming the file and saying that recording goes on.
    ASSERT_EQ(problems.size(), 1u) << "told once";
    EXPECT_NE(problems[0].find("voll.mvx"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("größte erlaubte Dateigröße"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Die Aufzeichnung läuft weiter"), std::string::npos) << problems[0];
    ASSERT_EQ(appended, 1500);
    ASSERT_GT(committed, 0);

    ExperimentFile::Opened reader = ExperimentFile::Open(file.string(), ExperimentFile::Access::kRead);
    ASSERT_TRUE(reader.file) << movrant::exp::ProblemMessage(reader.problem, file.string());
    const auto runs = reader.file->Runs();
    ASSERT_TRUE(runs.value && runs.value->size() == 1);
    // With liftAt 20 the limit goes before round 20, the waiting records are written and Finish
    // succeeds. With 30 it never goes, Finish fails, and the run is aborted and holds only the
    // committed records.
    if (GetParam().liftAt < 30) {
        // Space came back: the records that waited were all written.
        EXPECT_EQ(finished, "1");
        EXPECT_EQ(runs.value->front().end, RunEnd::kStopped);
        ExpectPrefixOfTheChildsRecords(*reader.file, 1, appended);
    } else {
        EXPECT_EQ(finished, "0");
        EXPECT_LT(committed, appended);
        EXPECT_EQ(runs.value->front().end, RunEnd::kAborted);
        ExpectPrefixOfTheChildsRecords(*reader.file, 1, committed);
    }
    // The read open is released first, since one process may hold a file open only once.
    reader.file.reset();
    EXPECT_TRUE(ExperimentFile::Open(file.string(), ExperimentFile::Access::kWrite).file) << "and it takes more runs";
}

INSTANTIATE_TEST_SUITE_P(Limits, FullDisk,
                         testing::Values(FullDiskCase{"SpaceComesBack", 20}, FullDiskCase{"StaysFull", 30}),
                         [](const testing::TestParamInfo<FullDiskCase>& row) { return std::string(row.param.name); });

}  // namespace
