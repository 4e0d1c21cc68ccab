// Where a run went on with the simulation after the board was lost: kept in
// the run, read back with it, and the files of format 1, which had no place
// for it, still read as they are and brought up to date only when written.
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <optional>

#include "experiment/experiment_format.h"
#include "experiment/file_header.h"
#include "experiment/sqlite_db.h"
#include "experiment_files.h"

namespace {

using movrant::exp::ExperimentFile;
using movrant::exp::RunEnd;
using movrant::exp::RunKind;
using movrant::exp::RunSettings;
namespace fs = std::filesystem;

// Writes runs that call MarkSimulationFrom at given record indices, and checks that only the first
// mark is stored and read back as simulationFrom, that there is none when no mark was set, and
// that marking after Finish fails. A second test makes a format-1 file by dropping the
// simulation_from column and setting user_version to 1. Reading that file must leave its bytes
// unchanged and report no mark; opening it for writing must raise it to kFormatVersion so a new
// run can keep a mark. Sql and FormatVersionOf reach the database and header directly, outside
// ExperimentFile.
void Sql(const fs::path& path, const std::string& sql) {
    movrant::exp::SqliteDb db;
    // Without SQLITE_OPEN_CREATE a missing file fails the assertion instead of being created.
    ASSERT_EQ(db.Open(path.string(), SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_EQ(db.Exec(sql), SQLITE_OK) << db.ErrorText();
}

std::int64_t FormatVersionOf(const fs::path& path) {
    movrant::exp::HeaderFacts facts;
    // A true result fails the test; formatVersion is returned either way.
    EXPECT_FALSE(movrant::exp::InspectHeader(path.string(), false, facts));
    return facts.formatVersion;
}

struct MarkCase {
    const char* name;
    RunKind kind;
    std::vector<std::int64_t> marks;        // MarkSimulationFrom calls, in order
    std::optional<std::int64_t> expected;  // what the run reads back
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SimulationMarkTest : public testing::TestWithParam<MarkCase> {
protected:
    fs::path File() const { return dir_.Path() / "versuch.mvx"; }
    movrant::test::ScratchFolder dir_{"movrant_simulation_mark"};
};

TEST_P(SimulationMarkTest, TheFirstMarkIsKeptWithTheRun) {
    const MarkCase& c = GetParam();
    {
        auto opened = movrant::test::NewExperiment(File());
        ASSERT_TRUE(opened.file);
        RunSettings settings;
        settings.kind = c.kind;
        auto started = opened.file->StartRun(settings, {});
        ASSERT_TRUE(started.writer);
        std::size_t next = 0;
        // Ten records per run, indices 0..9.
        for (int i = 0; i < 10; ++i) {
            // A mark is set when the record it names is the next to be kept.
            while (next < c.marks.size() && c.marks[next] == i) {
                // Every mark on an open run must succeed, including a later one that is not kept.
                EXPECT_TRUE(started.writer->MarkSimulationFrom(c.marks[next]));
                ++next;
            }
            switch (c.kind) {
                case RunKind::kYt: started.writer->Append(movrant::test::YtRecord(i)); break;
                case RunKind::kBit: started.writer->Append(movrant::test::BitRecord(i)); break;
                case RunKind::kXy: started.writer->Append(movrant::test::XyRecord(i)); break;
            }
        }
        ASSERT_TRUE(started.writer->Finish(RunEnd::kStopped));
        EXPECT_FALSE(started.writer->MarkSimulationFrom(9)) << "a finished run is not changed";
    }
    auto reopened = ExperimentFile::Open(File().string(), ExperimentFile::Access::kRead);
    ASSERT_TRUE(reopened.file);
    const auto runs = reopened.file->Runs();
    ASSERT_TRUE(runs.value && runs.value->size() == 1);
    // Reads the run by the id that Runs reports rather than assuming 1.
    const auto run = reopened.file->ReadRun(runs.value->front().id);
    ASSERT_TRUE(run.value) << movrant::exp::ProblemMessage(run.problem, File());
    // nullopt when no mark was set; otherwise the first marked index, so {3, 7} gives 3.
    EXPECT_EQ(run.value->simulationFrom, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SimulationMarkTest,
    testing::Values(MarkCase{"yt_never_lost", RunKind::kYt, {}, std::nullopt},
                    MarkCase{"yt_lost_at_4", RunKind::kYt, {4}, 4},
                    MarkCase{"bit_lost_at_first_record", RunKind::kBit, {0}, 0},
                    MarkCase{"xy_lost_twice_keeps_first", RunKind::kXy, {3, 7}, 3}),
    [](const testing::TestParamInfo<MarkCase>& param) { return std::string(param.param.name); });

TEST(SimulationMarkFormat, AFormatOneFileReadsUnchangedAndIsUpgradedWhenWritten) {
    movrant::test::ScratchFolder dir{"movrant_simulation_mark"};
    const fs::path file = dir.Path() / "alt.mvx";
    {
        auto opened = movrant::test::NewExperiment(file);
        ASSERT_TRUE(opened.file);
        auto started = opened.file->StartRun({}, {});
        ASSERT_TRUE(started.writer);
        started.writer->Append(movrant::test::YtRecord(0));
        ASSERT_TRUE(started.writer->Finish(RunEnd::kTime));
    }
    // The file as the first format wrote it: no column for the mark.
    Sql(file, "ALTER TABLE runs DROP COLUMN simulation_from; PRAGMA user_version = 1; "
              "PRAGMA wal_checkpoint(TRUNCATE);");
    // The TRUNCATE checkpoint moves the WAL contents into the main file and empties the WAL, so
    // the header check and the byte snapshot see the altered file.
    ASSERT_EQ(FormatVersionOf(file), 1);
    // Snapshot to prove that a read open writes nothing.
    const std::string before = movrant::test::FileBytes(file);
    {
        auto read = ExperimentFile::Open(file.string(), ExperimentFile::Access::kRead);
        ASSERT_TRUE(read.file) << movrant::exp::ProblemMessage(read.problem, file);
        const auto run = read.file->ReadRun(1);
        ASSERT_TRUE(run.value) << movrant::exp::ProblemMessage(run.problem, file);
        EXPECT_EQ(run.value->yt.size(), 1u);
        // Without the column there is no mark.
        EXPECT_FALSE(run.value->simulationFrom);
    }
    EXPECT_EQ(movrant::test::FileBytes(file), before) << "reading never changes a file";

    {
        auto written = ExperimentFile::Open(file.string(), ExperimentFile::Access::kWrite);
        ASSERT_TRUE(written.file) << movrant::exp::ProblemMessage(written.problem, file);
        // The write open already reports the current format before any run is written.
        EXPECT_EQ(written.file->FormatVersion(), movrant::exp::kFormatVersion);
        auto started = written.file->StartRun({}, {});
        ASSERT_TRUE(started.writer);
        started.writer->Append(movrant::test::YtRecord(0));
        // The mark names record 1, the next to be appended.
        EXPECT_TRUE(started.writer->MarkSimulationFrom(1));
        started.writer->Append(movrant::test::YtRecord(1));
        ASSERT_TRUE(started.writer->Finish(RunEnd::kStopped));
        // The run written in format 1 still has no mark after the upgrade.
        EXPECT_FALSE(written.file->ReadRun(1).value->simulationFrom) << "the old run has no mark";
        EXPECT_EQ(written.file->ReadRun(2).value->simulationFrom, 1);
    }
    // Once the writing file is closed, its header shows the current format.
    EXPECT_EQ(FormatVersionOf(file), movrant::exp::kFormatVersion);
}

}  // namespace
