// Files that are no sound experiment are refused with a German message and
// left exactly as they were, byte for byte, with nothing new beside them;
// a newer format opens, but only for reading.
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "experiment/experiment_format.h"
#include "experiment/sqlite_db.h"
#include "experiment_files.h"

namespace {

using movrant::exp::ExperimentFile;
using movrant::exp::OpenProblem;
using movrant::exp::SqliteDb;
namespace fs = std::filesystem;

// Builds one bad or unusual file per case, records its bytes and the folder listing, then opens it
// once for reading and once for writing and checks the OpenProblem kind against the case's two
// expectations. A refused open must give no file and a message that names the file and contains
// "unverändert". The one case that opens must be read-only, list its single run and refuse
// SetTitle with kWriteFailed. After every open the bytes and the listing must match the snapshot,
// so no side file may remain. A last test checks the kinds reported for a missing path, a folder
// and a device node.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    // Only names directly inside the folder are collected, into a sorted set, so two listings
    // compare equal whatever order the iterator gives.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The stream is a temporary, so it is flushed and closed at the end of this statement; binary mode
// writes the \r\n bytes exactly as given.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A sound experiment with one finished Y-t run of `records` records.
void MakeExperiment(const fs::path& path, int records) {
    auto opened = movrant::test::NewExperiment(path);
    // An ASSERT inside a void helper returns only from the helper, so callers must check
    // HasFatalFailure afterwards, as the refusal test does after make.
    ASSERT_TRUE(opened.file);
    auto started = opened.file->StartRun({}, {});
    ASSERT_TRUE(started.writer);
    // Append results are not checked here; only Finish is asserted.
    for (int i = 0; i < records; ++i) started.writer->Append(movrant::test::YtRecord(i));
    ASSERT_TRUE(started.writer->Finish(movrant::exp::RunEnd::kTime));
}

// Runs `sql` on the file with SQLite directly, as another program would.
void Sql(const fs::path& path, const std::string& sql) {
    SqliteDb db;
    // SQLITE_OPEN_CREATE lets the same helper build a foreign database from nothing as well as
    // alter one of ours.
    ASSERT_EQ(db.Open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    ASSERT_EQ(db.Exec(sql), SQLITE_OK) << db.ErrorText();
}

struct RefusalCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Expected kind when opened with Access::kRead.
    OpenProblem forReading;  // kNone: it opens for reading
    // Expected kind when opened with Access::kWrite; a file may open for reading yet be refused
    // here, as NewerFormat is.
    OpenProblem forWriting;
};

// Makes gtest print the case name in failure output instead of the struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public testing::TestWithParam<RefusalCase> {
protected:
    movrant::test::ScratchFolder dir_{"movrant_refused"};
};

TEST_P(RefusedFile, IsRefusedAndLeftAsItWas) {
    const RefusalCase& c = GetParam();
    const fs::path file = dir_.Path() / "versuch.mvx";
    c.make(file);
    // A failed ASSERT inside make only left the builder, so the open checks are skipped rather
    // than run on a half-built file.
    if (HasFatalFailure()) return;
    // The snapshot is taken after make, so it covers whatever SQLite itself left behind; only what
    // the opens add or change is caught.
    const std::string before = movrant::test::FileBytes(file);
    const std::set<std::string> listing = Listing(dir_.Path());

    // Reading is tried first, then writing, on the same file; each iteration ends with its own
    // byte and listing comparison.
    for (const auto access : {ExperimentFile::Access::kRead, ExperimentFile::Access::kWrite}) {
        const bool writing = access == ExperimentFile::Access::kWrite;
        SCOPED_TRACE(writing ? "zum Schreiben" : "zum Lesen");
        ExperimentFile::Opened opened = ExperimentFile::Open(file.string(), access);
        const OpenProblem expected = writing ? c.forWriting : c.forReading;
        EXPECT_EQ(opened.problem.kind, expected);
        // Only NewerFormat expects kNone, and only for reading; that file must then come back
        // read-only.
        if (expected == OpenProblem::kNone) {
            ASSERT_TRUE(opened.file);
            EXPECT_TRUE(opened.file->ReadOnly());
            const auto runs = opened.file->Runs();
            ASSERT_TRUE(runs.value);
            EXPECT_EQ(runs.value->size(), 1u);
            // A title change must be refused with kWriteFailed instead of reaching the file, which
            // the byte comparison below confirms.
            EXPECT_EQ(opened.file->SetTitle("anders").kind, OpenProblem::kWriteFailed);
        } else {
            EXPECT_FALSE(opened.file);
            const std::string message = movrant::exp::ProblemMessage(opened.problem, file.string());
            EXPECT_NE(message.find("versuch.mvx"), std::string::npos) << message;
            EXPECT_NE(message.find("unverändert"), std::string::npos) << message;
        }
        // The file is released before the comparison, so whatever closing does is included in what
        // is checked.
        opened.file.reset();
        EXPECT_EQ(movrant::test::FileBytes(file), before);
        EXPECT_EQ(Listing(dir_.Path()), listing) << "nothing left beside it";
    }
}

// Each row gives a name, a builder, the expected kind for reading and the expected kind for
// writing.
const RefusalCase kCases[] = {
    {"Text", [](const fs::path& p) { Write(p, "0,00\t2,35\r\n0,02\t2,41\r\n"); }, OpenProblem::kNotExperiment,
     OpenProblem::kNotExperiment},
    {"Empty", [](const fs::path& p) { Write(p, ""); }, OpenProblem::kNotExperiment, OpenProblem::kNotExperiment},
    {"ForeignDatabase",
     [](const fs::path& p) { Sql(p, "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT); INSERT INTO moz_places VALUES (1, 'x');"); },
     OpenProblem::kForeign, OpenProblem::kForeign},
    {"ForeignDatabaseInWalMode",
     [](const fs::path& p) { Sql(p, "PRAGMA journal_mode = WAL; PRAGMA application_id = 1; CREATE TABLE t (x);"); },
     OpenProblem::kForeign, OpenProblem::kForeign},
    {"CutInHalf",
     [](const fs::path& p) {
         // 20000 records make the file span many pages; a file of the same record count must
         // exceed 60 pages in APageOverwritten.
         MakeExperiment(p, 20000);
         const std::string bytes = movrant::test::FileBytes(p);
         // The halved bytes are written back over the same path, so the file shrinks.
         Write(p, bytes.substr(0, bytes.size() / 2));
     },
     OpenProblem::kTruncated, OpenProblem::kTruncated},
    {"CutToItsFirstPage",
     [](const fs::path& p) {
         MakeExperiment(p, 20000);
         // Only the first 4096 bytes, one page in the page arithmetic these cases use, are kept.
         Write(p, movrant::test::FileBytes(p).substr(0, 4096));
     },
     OpenProblem::kTruncated, OpenProblem::kTruncated},
    {"CutInsideTheHeader",
     [](const fs::path& p) {
         MakeExperiment(p, 10);
         // 40 bytes is shorter than SQLite's 100-byte database header, so the cut falls inside it.
         Write(p, movrant::test::FileBytes(p).substr(0, 40));
     },
     OpenProblem::kTruncated, OpenProblem::kTruncated},
    {"APageOverwritten",
     [](const fs::path& p) {
         MakeExperiment(p, 20000);
         std::string bytes = movrant::test::FileBytes(p);
         // The file must reach past page 60 so that page 50 lies wholly inside it.
         ASSERT_GT(bytes.size(), 60u * 4096);
         // Page 50 (offset 50 * 4096 = 204800) is overwritten with one repeated byte and the size
         // stays the same, so this is kDamaged rather than kTruncated.
         bytes.replace(50 * 4096, 4096, std::string(4096, '\x55'));
         Write(p, bytes);
     },
     OpenProblem::kDamaged, OpenProblem::kDamaged},
    {"OurMarkWithoutOurTables",
     [](const fs::path& p) {
         // The application id and user_version 1 claim the file as ours, but our tables are
         // absent, which counts as kDamaged and not kForeign.
         Sql(p, "PRAGMA application_id = " + std::to_string(movrant::exp::kApplicationId) +
                    "; PRAGMA user_version = 1; CREATE TABLE t (x);");
     },
     OpenProblem::kDamaged, OpenProblem::kDamaged},
    {"OurMarkWithoutAVersion",
     [](const fs::path& p) {
         MakeExperiment(p, 10);
         // Clearing user_version leaves a file of ours with its mark but without a format version.
         Sql(p, "PRAGMA user_version = 0");
     },
     OpenProblem::kDamaged, OpenProblem::kDamaged},
    {"NewerFormat",
     [](const fs::path& p) {
         MakeExperiment(p, 10);
         // One version above the known format, with only an added column and table: reading still
         // works, writing is refused as kNewer.
         Sql(p, "PRAGMA user_version = " + std::to_string(movrant::exp::kFormatVersion + 1) +
                    "; ALTER TABLE runs ADD COLUMN gain REAL; CREATE TABLE photos (x)");
     },
     OpenProblem::kNone, OpenProblem::kNewer},
    {"NewerFormatWithoutWhatWeRead",
     [](const fs::path& p) {
         MakeExperiment(p, 10);
         // Renaming yt_records removes a table the reader needs, so reading is refused as kNewer
         // too.
         Sql(p, "PRAGMA user_version = " + std::to_string(movrant::exp::kFormatVersion + 1) +
                    "; ALTER TABLE yt_records RENAME TO yt_samples");
     },
     OpenProblem::kNewer, OpenProblem::kNewer},
};

// Each case's name becomes the test name suffix, so the names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

TEST(RefusedFileKinds, FoldersAndMissingFilesAreNamedAsSuch) {
    movrant::test::ScratchFolder dir("movrant_refused");
    // A path that does not exist is kMissing, a folder is kNotAFile even for writing, and
    // /dev/null exists but is still kNotAFile.
    EXPECT_EQ(ExperimentFile::Open((dir.Path() / "fehlt.mvx").string(), ExperimentFile::Access::kRead).problem.kind,
              OpenProblem::kMissing);
    EXPECT_EQ(ExperimentFile::Open(dir.Path().string(), ExperimentFile::Access::kWrite).problem.kind,
              OpenProblem::kNotAFile);
    EXPECT_EQ(ExperimentFile::Open("/dev/null", ExperimentFile::Access::kRead).problem.kind, OpenProblem::kNotAFile);
}

}  // namespace
