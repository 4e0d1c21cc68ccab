// Making an experiment file, its runs' names and notes, deleting runs, the
// committer writing without being asked, and the one claim per process.
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "experiment/experiment_format.h"
#include "experiment/file_header.h"
#include "experiment/run_definition_file.h"
#include "experiment_files.h"

namespace {

using movrant::exp::ExperimentFile;
using movrant::exp::OpenProblem;
using movrant::exp::RunEnd;
using movrant::exp::RunKind;
using movrant::exp::RunSettings;
namespace fs = std::filesystem;

class ExperimentFileTest : public testing::Test {
protected:
    fs::path File() const { return dir_.Path() / "versuch.mvx"; }
    movrant::test::ScratchFolder dir_{"movrant_experiment"};
};

// The umask is pinned to 022 so the mode check below does not depend on the runner's umask; it is
// restored once the new file has been closed.
TEST_F(ExperimentFileTest, ANewFileIsMadeWholeAndNeverOverAnother) {
    const mode_t old = umask(022);
    {
        ExperimentFile::Opened made = ExperimentFile::Create(File().string(), "Pendel");
        ASSERT_TRUE(made.file) << movrant::exp::ProblemMessage(made.problem, File());
        const auto info = made.file->Info();
        ASSERT_TRUE(info.value);
        EXPECT_EQ(info.value->title, "Pendel");
        EXPECT_FALSE(info.value->created.empty());
        EXPECT_FALSE(info.value->programVersion.empty());
        EXPECT_FALSE(made.file->ReadOnly());
    }
    umask(old);
    struct stat info {};
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "shared like any document, not private";
    // The folder must hold only the new file: no temporary file and, since the file is closed, no
    // -wal or -shm beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"versuch.mvx"}) << "no temporary file left";
    movrant::exp::HeaderFacts facts;
    // The test expects InspectHeader to return false here and to report the current format
    // version.
    EXPECT_FALSE(movrant::exp::InspectHeader(File().string(), false, facts));
    EXPECT_EQ(facts.formatVersion, movrant::exp::kFormatVersion);

    // Create refuses both an existing experiment file and an unrelated text file with kExists, and
    // the bytes of both stay as they were.
    const std::string before = movrant::test::FileBytes(File());
    EXPECT_EQ(ExperimentFile::Create(File().string(), "Anderes").problem.kind, OpenProblem::kExists);
    std::ofstream(dir_.Path() / "notiz.txt") << "Notiz";
    EXPECT_EQ(ExperimentFile::Create((dir_.Path() / "notiz.txt").string(), "x").problem.kind, OpenProblem::kExists);
    EXPECT_EQ(movrant::test::FileBytes(File()), before);
    EXPECT_EQ(movrant::test::FileBytes(dir_.Path() / "notiz.txt"), "Notiz");

    // OpenOrCreate opens the existing file as it is, so the title passed to it is ignored here.
    ExperimentFile::Opened appended = ExperimentFile::OpenOrCreate(File().string(), "Anderes");
    ASSERT_TRUE(appended.file);
    EXPECT_EQ(appended.file->Info().value->title, "Pendel") << "an existing file is appended to";
}

// Of three runs started with default, named and default settings, the unnamed ones are named
// "Lauf" plus their run number. So the third is "Lauf 3" although the second took another name.
TEST_F(ExperimentFileTest, RunsAreNamedInOrderRenamedNotedAndDeleted) {
    ExperimentFile::Opened opened = movrant::test::NewExperiment(File());
    ASSERT_TRUE(opened.file);
    ExperimentFile& file = *opened.file;
    RunSettings named;
    named.name = "Höhe 1 m";
    for (const RunSettings& settings : {RunSettings{}, named, RunSettings{}}) {
        auto started = file.StartRun(settings, {});
        ASSERT_TRUE(started.writer);
        started.writer->Append(movrant::test::YtRecord(0));
        ASSERT_TRUE(started.writer->Finish(RunEnd::kTime));
    }
    auto runs = file.Runs();
    ASSERT_TRUE(runs.value && runs.value->size() == 3);
    EXPECT_EQ(runs.value->at(0).settings.name, "Lauf 1");
    EXPECT_EQ(runs.value->at(1).settings.name, "Höhe 1 m");
    EXPECT_EQ(runs.value->at(2).settings.name, "Lauf 3");

    EXPECT_FALSE(file.RenameRun(1, "Masse 50 g"));
    EXPECT_FALSE(file.SetRunNote(1, "Faden gerissen"));
    EXPECT_FALSE(file.SetTitle("Fadenpendel"));
    EXPECT_FALSE(file.SetNotes("Klasse 9b"));
    EXPECT_FALSE(file.DeleteRun(2));
    // A fourth run, id 4, cannot be deleted while its writer is live.
    auto later = file.StartRun({}, {});
    ASSERT_TRUE(later.writer);
    EXPECT_EQ(file.DeleteRun(later.writer->Id()).kind, OpenProblem::kWriteFailed) << "it is recording";
    later.writer->Finish(RunEnd::kStopped);
    // The write open is released so that the same process may open the file again for reading.
    opened.file.reset();

    ExperimentFile::Opened reader = ExperimentFile::Open(File().string(), ExperimentFile::Access::kRead);
    ASSERT_TRUE(reader.file);
    runs = reader.file->Runs();
    ASSERT_TRUE(runs.value && runs.value->size() == 3);
    EXPECT_EQ(runs.value->at(0).settings.name, "Masse 50 g");
    EXPECT_EQ(runs.value->at(0).settings.note, "Faden gerissen");
    // With run 2 deleted, the ids are 1, 3 and 4. So the second entry is run 3, and the last is
    // the fourth run, named by its number 4.
    EXPECT_EQ(runs.value->at(1).id, 3);
    EXPECT_EQ(runs.value->at(2).settings.name, "Lauf 4") << "numbers are never given twice";
    // Reading a deleted id gives neither a run nor a problem.
    const auto deleted = reader.file->ReadRun(2);
    EXPECT_FALSE(deleted.value);
    EXPECT_FALSE(deleted.problem) << "no such run is no problem of the file";
    EXPECT_EQ(reader.file->Info().value->title, "Fadenpendel");
    EXPECT_EQ(reader.file->Info().value->notes, "Klasse 9b");
    // A read-only open refuses both renaming and starting a run with kWriteFailed.
    EXPECT_EQ(reader.file->RenameRun(1, "x").kind, OpenProblem::kWriteFailed) << "opened for reading only";
    EXPECT_EQ(reader.file->StartRun({}, {}).problem.kind, OpenProblem::kWriteFailed);
}

TEST_F(ExperimentFileTest, ALonePointReachesTheFileWithoutAnyoneAsking) {
    // The X-Y recorder keeps a point only when it moved: after one point
    // there may be none for an hour, and the point must not wait for it.
    ExperimentFile::Opened opened = movrant::test::NewExperiment(File());
    ASSERT_TRUE(opened.file);
    RunSettings xy;
    xy.kind = RunKind::kXy;
    // The loop polls Committed every 20 ms for up to 20 s. It can only reach 1 if the writer
    // commits the lone point by itself, since nothing more is appended and Finish is never called.
    auto started = opened.file->StartRun(xy, {});
    ASSERT_TRUE(started.writer);
    ASSERT_TRUE(started.writer->Append(movrant::rec::XyPoint{12, 34}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started.writer->Committed() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started.writer->Committed(), 1);
}

TEST_F(ExperimentFileTest, AWriterGoneWithoutAnEndLeavesAnAbortedRun) {
    {
        ExperimentFile::Opened opened = movrant::test::NewExperiment(File());
        ASSERT_TRUE(opened.file);
        // The run takes default settings, and the test expects those to make it a Y-t run: Append
        // refuses X-Y and bit samples with false and keeps only the Y-t record.
        auto started = opened.file->StartRun({}, {});
        ASSERT_TRUE(started.writer);
        EXPECT_FALSE(started.writer->Append(movrant::rec::XyPoint{1, 2})) << "not a Y-t record";
        EXPECT_FALSE(started.writer->Append(movrant::rec::BitSample{1, 2}));
        EXPECT_TRUE(started.writer->Append(movrant::test::YtRecord(0)));
    }
    // The writer and file went out of scope without Finish, and the reopened run shows as aborted
    // with its one record.
    ExperimentFile::Opened reader = ExperimentFile::Open(File().string(), ExperimentFile::Access::kRead);
    ASSERT_TRUE(reader.file);
    const auto run = reader.file->ReadRun(1);
    ASSERT_TRUE(run.value);
    EXPECT_EQ(run.value->info.end, RunEnd::kAborted);
    EXPECT_EQ(run.value->yt.size(), 1u);
}

TEST_F(ExperimentFileTest, AFileIsOpenOnlyOnceInAProcess) {
    ExperimentFile::Opened first = movrant::test::NewExperiment(File());
    ASSERT_TRUE(first.file);
    // A second open in the same process is refused even for reading, and the hard link shows the
    // check follows the file itself rather than its path.
    EXPECT_EQ(ExperimentFile::Open(File().string(), ExperimentFile::Access::kRead).problem.kind,
              OpenProblem::kAlreadyOpen);
    fs::create_hard_link(File(), dir_.Path() / "zweiter-name.mvx");
    EXPECT_EQ(ExperimentFile::Open((dir_.Path() / "zweiter-name.mvx").string(), ExperimentFile::Access::kRead)
                  .problem.kind,
              OpenProblem::kAlreadyOpen)
        << "the same file under another name";
    first.file.reset();
    EXPECT_TRUE(ExperimentFile::Open(File().string(), ExperimentFile::Access::kRead).file);
}

// Run 1 ends with 1500 records. Run 2 is still recording when SaveCopy is called after 40 appends,
// and 10 more appends follow the copy.
TEST_F(ExperimentFileTest, ACopyIsTheFileAsItIsNowAlsoWhileARunRecords) {
    ExperimentFile::Opened opened = movrant::test::NewExperiment(File());
    ASSERT_TRUE(opened.file);
    auto first = opened.file->StartRun({}, {});
    for (int i = 0; i < 1500; ++i) first.writer->Append(movrant::test::YtRecord(i));
    ASSERT_TRUE(first.writer->Finish(RunEnd::kTime));
    auto recording = opened.file->StartRun({}, {});
    for (int i = 0; i < 40; ++i) recording.writer->Append(movrant::test::YtRecord(i));

    const fs::path copy = dir_.Path() / "kopie.mvx";
    ASSERT_FALSE(opened.file->SaveCopy(copy.string()));
    std::ofstream(dir_.Path() / "da.mvx") << "schon da";
    // SaveCopy refuses an existing target with kExists and leaves its bytes alone.
    EXPECT_EQ(opened.file->SaveCopy((dir_.Path() / "da.mvx").string()).kind, OpenProblem::kExists);
    EXPECT_EQ(movrant::test::FileBytes(dir_.Path() / "da.mvx"), "schon da");
    for (int i = 40; i < 50; ++i) recording.writer->Append(movrant::test::YtRecord(i));
    ASSERT_TRUE(recording.writer->Finish(RunEnd::kStopped));
    opened.file.reset();

    ExperimentFile::Opened copied = ExperimentFile::Open(copy.string(), ExperimentFile::Access::kWrite);
    ASSERT_TRUE(copied.file) << movrant::exp::ProblemMessage(copied.problem, copy.string());
    const auto runs = copied.file->Runs();
    // In the copy, run 1 is complete. Run 2 has the 40 records from before the copy but not the 10
    // after, and it has no end of its own, so it shows as aborted.
    ASSERT_TRUE(runs.value && runs.value->size() == 2);
    EXPECT_EQ(runs.value->at(0).records, 1500);
    EXPECT_EQ(runs.value->at(0).end, RunEnd::kTime);
    EXPECT_EQ(runs.value->at(1).records, 40) << "every record handed in before the copy";
    EXPECT_EQ(runs.value->at(1).end, RunEnd::kAborted);
    EXPECT_EQ(copied.file->Info().value->title, "Fallversuch");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The copy's -wal and -shm files exist because it is still open for writing here; the original
    // was closed above and has none.
    EXPECT_EQ(names, (std::vector<std::string>{"da.mvx", "kopie.mvx", "kopie.mvx-shm", "kopie.mvx-wal", "versuch.mvx"}))
        << "no temporary file left";
}

// ReadRunDefinition loads the example definition for input 3 into inForce and fills kept with the
// input and the bare file name. Parsing kept again must give an equal definition, so the
// definition in force can be rebuilt from kept alone.
TEST_F(ExperimentFileTest, AKeptDefinitionIsTheOneInForce) {
    const fs::path def = dir_.Path() / "sensor.def";
    fs::copy_file(fs::path(MOVRANT_SOURCE_DIR) / "examples" / "NTC-Temperatur.def", def);
    movrant::SensorDefinition inForce{};
    movrant::exp::RunDefinition kept;
    ASSERT_TRUE(movrant::exp::ReadRunDefinition(def, 3, inForce, kept).Loaded());
    EXPECT_EQ(kept.input, 3);
    EXPECT_EQ(kept.fileName, "sensor.def");
    movrant::SensorDefinition again{};
    ASSERT_TRUE(movrant::exp::ParseRunDefinition(kept, again));
    EXPECT_EQ(again, inForce);

    std::ofstream(dir_.Path() / "kein.def") << "Zeit\tSpannung\r\n";
    movrant::SensorDefinition untouched{};
    // A file that is not a definition is refused with kNotADefinition and leaves the target
    // definition at its default value.
    const auto refused = movrant::exp::ReadRunDefinition(dir_.Path() / "kein.def", 1, untouched, kept);
    EXPECT_EQ(refused.status, movrant::DefinitionReadStatus::kNotADefinition);
    EXPECT_EQ(untouched, movrant::SensorDefinition{});
}

}  // namespace
