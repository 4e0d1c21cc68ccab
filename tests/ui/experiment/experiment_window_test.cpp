// The experiment in the whole window: each recording of a recorder page
// lands in the open experiment as a run whose export is the text "Kopieren
// als Text" gave; the question when the window closes with unsaved runs; an
// unnamed experiment a crashed session left behind offered back; files that
// are not sound experiments refused and left byte for byte as they were; the
// run list's commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>

#include "../../recorders/recorder_fakes.h"
#include "experiment/experiment_format.h"
#include "experiment/run_export.h"
#include "experiment/sqlite_db.h"
#include "hardware/core/clock.h"
#include "scripted_questions.h"
#include "support/main_window_fixture.h"
#include "support/scratch_folder.h"
#include "ui/app/main_window.h"
#include "ui/experiment/experiment_session.h"
#include "ui/experiment/experiment_window.h"
#include "ui/experiment/page_runs.h"
#include "ui/experiment/run_list.h"
#include "ui/qt_text.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/recorder_seams.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace {

namespace hw = movrant::hw;
namespace exp = movrant::exp;
using movrant::test::ScriptedQuestions;
using Unsaved = movrant::ui::ExperimentQuestions::Unsaved;

// Returns an empty array when the file cannot be opened. The hash of a readable file is never
// empty, even for a zero-length file, so an empty result means only a failed open.
QByteArray Hash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The fixture sets the German locale for each test and restores the C locale afterwards.
class ExperimentWindowTest : public movrant::test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        // The window is destroyed first, so it goes while the German locale is still the default.
        form.reset();
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }

    // The window, its questions answered by `questions`, before the offer of
    // left-behind experiments runs.
    void Show() {
        ShowWindow();
        // The window takes ownership of the scripted answers, and `questions` keeps a raw pointer
        // to them that stays valid only while `form` lives.
        auto scripted = std::make_unique<ScriptedQuestions>();
        questions = scripted.get();
        form->Experiment->SetQuestions(std::move(scripted));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }

    static QString DataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    static QStringList UnnamedFiles() {
        // Lists only the files in the data folder that match the unnamed-experiment pattern.
        return QDir(DataFolder()).entryList({QString::fromLatin1(movrant::ui::kUnnamedPattern)}, QDir::Files);
    }
    // The path of `name` inside this test's scratch folder.
    QString Scratch(const char* name) const { return QString::fromStdString((scratch.Path() / name).string()); }

    movrant::ui::ExperimentSession& Session() { return form->Experiment->Session(); }
    movrant::ui::PageRuns& Runs(exp::RunKind kind) { return *form->Experiment->Runs(kind); }

    // One Y-t sweep of the 1-second time base, ticked by hand.
    void RecordYtSweep(hw::ManualClock& clock, bool dauer = false, int ticks = 0) {
        YtPage& page = *form->TabSheet3;
        form->PageControl1->setCurrentIndex(2);
        page.Timeyt->setCurrentIndex(0);
        page.YTDauer->setChecked(dauer);
        page.ytstart->setValue(0);
        form->yttimer->stop();
        // Each pass moves the clock by one recorder interval before ticking, so the recorder sees
        // time advance exactly as it asks.
        for (int tick = 0; page.ytstart->value() == 0 && (ticks == 0 || tick < ticks); ++tick) {
            clock.Advance(static_cast<std::uint32_t>(form->Yt->Recorder().Params().intervalMs));
            form->Yt->TimerTick();
            form->yttimer->stop();
        }
        if (page.ytstart->value() == 0) page.ytstart->setValue(1);
    }

    // There is no tick limit, so this relies on the bit sweep ending by itself and setting ddstart
    // away from 0.
    void RecordBitSweep(hw::ManualClock& clock) {
        BitPage& page = *form->TabSheet5;
        form->PageControl1->setCurrentIndex(4);
        page.timedd->setCurrentIndex(0);
        page.ddstart->setValue(0);
        form->ddtimer->stop();
        while (page.ddstart->value() == 0) {
            clock.Advance(static_cast<std::uint32_t>(form->Bit->Recorder().Params().intervalMs));
            form->Bit->TimerTick();
            form->ddtimer->stop();
        }
    }

    // Points on a circle; the text "Kopieren als Text" gives is taken before
    // the stop, which empties the X-Y recorder's memory.
    std::string RecordXy(int points) {
        form->PageControl1->setCurrentIndex(3);
        // The circle has radius 100 around 128, cosine on input 1 and sine on the other; at 0.2
        // per tick, one turn takes about 31.4 ticks, so 40 points close the loop.
        figure.analog = [](int tick, int input) {
            const double t = tick * 0.2;
            return static_cast<std::int32_t>(std::lround(128 + 100 * (input == 1 ? std::cos(t) : std::sin(t))));
        };
        form->Xy->SetReadingSource(&figure);
        form->xytimer->stop();
        form->TabSheet4->xystart->setValue(0);
        for (int i = 0; i < points; ++i, figure.NextTick()) form->Xy->xytimerTimer();
        // The export is taken while the recording still runs, because stopping it clears the
        // recorder's memory.
        const std::string copied = form->Xy->ExportText();
        form->TabSheet4->xystart->setValue(1);
        form->Xy->SetReadingSource(nullptr);
        return copied;
    }

    // EXPECT rather than ASSERT lets the helper return a default StoredRun on a failed read, so
    // the calling test goes on and reports what differs.
    exp::StoredRun StoredRun(exp::RunId id) {
        const auto read = Session().File()->ReadRun(id);
        EXPECT_TRUE(read.value);
        return read.value.value_or(exp::StoredRun{});
    }
    // The export uses the UI's decimal separator, so it can be compared with what the page copies;
    // it is empty if the export fails.
    std::string ExportOf(exp::RunId id) {
        const auto text = exp::RunExportText(StoredRun(id), movrant::ui::ExportDecimalSeparator());
        EXPECT_TRUE(text.value);
        return text.value.value_or(std::string());
    }

    QString CopyShown(QMenu* menu) {
        // The clipboard is cleared first, so an action that copies nothing yields empty text
        // instead of whatever an earlier step left there.
        QGuiApplication::clipboard()->clear();
        menu->findChild<QAction*>(QStringLiteral("CopyShownRuns"))->trigger();
        return QGuiApplication::clipboard()->text();
    }

    // Set by Show or by a test directly; it dangles after form.reset().
    ScriptedQuestions* questions = nullptr;
    // The one reading source that RecordXy and the X-Y tests attach to the page and detach again.
    movrant::rec::test::ScriptedSource figure;
    movrant::test::ScratchFolder scratch{"movrant_experiment_window"};
};

// `end` is how the recorded run is expected to finish: Y-t and bit sweeps run out their time,
// while RecordXy ends its run with the stop slider.
struct RecordingCase {
    const char* name;
    exp::RunKind kind;
    exp::RunEnd end;
};

// Lets gtest print a case by its name.
void PrintTo(const RecordingCase& c, std::ostream* os) { *os << c.name; }

class RecordingLandsInTheFile : public ExperimentWindowTest, public testing::WithParamInterface<RecordingCase> {};

TEST_P(RecordingLandsInTheFile, AndExportsAsKopierenAlsTextGaveIt) {
    const RecordingCase& c = GetParam();
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    // The unnamed experiment file is made only when the first run arrives.
    EXPECT_TRUE(UnnamedFiles().isEmpty()) << "no file before the first recording";

    std::string copied;
    QMenu* menu = nullptr;
    switch (c.kind) {
        case exp::RunKind::kYt:
            form->TabSheet3->ytchannel->setCurrentIndex(6);  // ABCD
            RecordYtSweep(clock);
            copied = form->Yt->ExportText();
            menu = form->TabSheet3->PopupMenu2;
            break;
        case exp::RunKind::kBit:
            RecordBitSweep(clock);
            copied = form->Bit->ExportText();
            menu = form->TabSheet5->ddmenu;
            break;
        case exp::RunKind::kXy:
            copied = RecordXy(40);
            menu = form->TabSheet4->xymenu;
            break;
    }
    ASSERT_FALSE(copied.empty());
    // A single unnamed file means the run went into a new unnamed experiment in the data folder.
    ASSERT_EQ(UnnamedFiles().size(), 1) << "the unnamed experiment in the data folder";
    EXPECT_TRUE(Session().Unnamed());

    const auto& rows = Runs(c.kind).Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].info.end, c.end);
    EXPECT_EQ(rows[0].info.settings.name, "Lauf 1");
    EXPECT_EQ(ExportOf(rows[0].info.id), copied) << "byte for byte";
    // With a single run shown, copying the shown runs gives exactly that run's block.
    EXPECT_EQ(CopyShown(menu), movrant::ToQString(copied)) << "one shown run: one block";
    EXPECT_TRUE(form->Experiment->List(c.kind)->isVisibleTo(form.get()));
    for (const exp::RunKind other : {exp::RunKind::kYt, exp::RunKind::kBit, exp::RunKind::kXy}) {
        if (other != c.kind) {
            EXPECT_TRUE(Runs(other).Rows().empty()) << "a run belongs to its own page";
        }
    }
}

// Each instance is named after the case's name field, which gives yt, bit and xy.
INSTANTIATE_TEST_SUITE_P(Kinds, RecordingLandsInTheFile,
                         testing::Values(RecordingCase{"yt", exp::RunKind::kYt, exp::RunEnd::kTime},
                                         RecordingCase{"bit", exp::RunKind::kBit, exp::RunEnd::kTime},
                                         RecordingCase{"xy", exp::RunKind::kXy, exp::RunEnd::kStopped}),
                         [](const testing::TestParamInfo<RecordingCase>& param) { return param.param.name; });

// A board lost mid-run: the recording goes on with the simulation, and the
// run keeps where that began, as the chart marks it.
TEST_F(ExperimentWindowTest, ABoardLostMidRunKeepsWhereTheSimulationBegan) {
    Show();
    form->PageControl1->setCurrentIndex(3);
    // Ticks 0 to 4 give board readings of 20 × tick + input; tick 5 gives -1, from which the
    // recorder carries on with the simulation.
    figure.analog = [](int tick, int input) { return tick == 5 ? -1 : 20 * tick + input; };
    form->Xy->SetReadingSource(&figure);
    form->xytimer->stop();
    form->TabSheet4->xystart->setValue(0);
    for (int i = 0; i < 9; ++i, figure.NextTick()) form->Xy->xytimerTimer();
    // The point count is taken before the stop, and the stored run must hold the same number of
    // points.
    const std::int32_t kept = form->Xy->Recorder().Count();
    ASSERT_TRUE(form->Xy->Recorder().SimulationFromPoint());
    const std::int64_t markedOnTheChart = *form->Xy->Recorder().SimulationFromPoint();
    form->TabSheet4->xystart->setValue(1);
    form->Xy->SetReadingSource(nullptr);

    const auto& rows = Runs(exp::RunKind::kXy).Rows();
    ASSERT_EQ(rows.size(), 1u);
    const exp::StoredRun run = StoredRun(rows[0].info.id);
    EXPECT_EQ(run.xy.size(), static_cast<std::size_t>(kept));
    ASSERT_TRUE(run.simulationFrom);
    EXPECT_EQ(*run.simulationFrom, markedOnTheChart);
    // Ticks 0 to 4 were board readings, so the simulation begins at point 5.
    EXPECT_EQ(*run.simulationFrom, 5) << "five points from the board, then the simulation";
}

TEST_F(ExperimentWindowTest, DauerIsOneRunOfSweepsAndShownRunsCopyAsBlocks) {
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    RecordYtSweep(clock);  // Lauf 1: one sweep
    // 120 ticks in continuous mode are two full sweeps of 50 ticks and 20 ticks of a third, ended
    // by the stop, so the run's sweeps are numbered 1 to 3.
    RecordYtSweep(clock, true, 50 + 50 + 20);  // Lauf 2: two sweeps and a part, then stopped
    const auto& rows = Runs(exp::RunKind::kYt).Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].info.end, exp::RunEnd::kStopped);
    const exp::StoredRun dauer = StoredRun(rows[1].info.id);
    ASSERT_FALSE(dauer.sweeps.empty());
    EXPECT_EQ(dauer.sweeps.front(), 1);
    EXPECT_EQ(dauer.sweeps.back(), 3);
    // The page shows the last sweep; the run holds all three.
    const std::string whole = ExportOf(rows[1].info.id);
    const std::string last = form->Yt->ExportText();
    ASSERT_GT(whole.size(), last.size());
    // The page's own export is exactly the tail of the whole run.
    EXPECT_EQ(whole.substr(whole.size() - last.size()), last);

    // The shown runs are joined in list order, with CRLF between the blocks.
    EXPECT_EQ(CopyShown(form->TabSheet3->PopupMenu2),
              movrant::ToQString(ExportOf(rows[0].info.id) + "\r\n" + whole));
    // Hidden by its check box, a run is left out.
    QListWidget* list = form->Experiment->List(exp::RunKind::kYt)->List;
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(CopyShown(form->TabSheet3->PopupMenu2), movrant::ToQString(whole));
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(CopyShown(form->TabSheet3->PopupMenu2).isEmpty());
}

// `closes` is the expected result of close(), `unnamedLeft` is how many unnamed files remain, and
// `saved` is whether the save path exists afterwards.
struct QuitCase {
    const char* name;
    Unsaved answer;
    bool closes;
    int unnamedLeft;
    bool saved;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuittingWithUnsavedRuns : public ExperimentWindowTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuittingWithUnsavedRuns, Asks) {
    const QuitCase& c = GetParam();
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    RecordYtSweep(clock);
    // The scripted answer to the unsaved-runs question, and the path a save is sent to.
    questions->unsaved = c.answer;
    questions->savePath = Scratch("Fallversuch.mvx");

    EXPECT_EQ(form->close(), c.closes);
    EXPECT_EQ(questions->unsavedAsked, 1);
    // Saving moves the unnamed file away and discarding deletes it, so both leave none; cancelling
    // keeps the one file and the window open.
    EXPECT_EQ(UnnamedFiles().size(), c.unnamedLeft);
    EXPECT_EQ(QFile::exists(questions->savePath), c.saved);
    if (c.saved) {
        auto opened = exp::ExperimentFile::Open(questions->savePath.toStdString(), exp::ExperimentFile::Access::kRead);
        ASSERT_TRUE(opened.file);
        EXPECT_EQ(opened.file->Runs().value->size(), 1u);
    }
}

// The cases are named after the German answers to the question.
INSTANTIATE_TEST_SUITE_P(Answers, QuittingWithUnsavedRuns,
                         testing::Values(QuitCase{"Speichern", Unsaved::kSave, true, 0, true},
                                         QuitCase{"Verwerfen", Unsaved::kDiscard, true, 0, false},
                                         QuitCase{"Abbrechen", Unsaved::kCancel, false, 1, false}),
                         [](const testing::TestParamInfo<QuitCase>& param) { return param.param.name; });

TEST_F(ExperimentWindowTest, QuittingAsksNothingWhenEverythingIsSaved) {
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    // With nothing recorded, the window closes without asking.
    EXPECT_TRUE(form->close()) << "nothing recorded";
    // The window is shown again so the rest of the test can record in it.
    form->show();
    RecordYtSweep(clock);
    questions->savePath = Scratch("gespeichert.mvx");
    // Saving as takes its target from questions->savePath, and the session then holds a named
    // file.
    ASSERT_TRUE(form->Experiment->SaveExperimentAs());
    EXPECT_TRUE(UnnamedFiles().isEmpty()) << "the unnamed file went with the save";
    EXPECT_FALSE(Session().Unnamed());
    RecordYtSweep(clock);  // straight into the named file
    EXPECT_TRUE(form->close());
    // Every run was already in the named file, so closing raises no question.
    EXPECT_EQ(questions->unsavedAsked, 0);
    auto opened = exp::ExperimentFile::Open(questions->savePath.toStdString(), exp::ExperimentFile::Access::kRead);
    ASSERT_TRUE(opened.file);
    EXPECT_EQ(opened.file->Runs().value->size(), 2u);
}

// An unnamed experiment as a session that died left it, with `runs` runs.
void LeaveUnnamed(const QString& path, int runs) {
    QDir().mkpath(QFileInfo(path).path());
    auto made = exp::ExperimentFile::Create(path.toStdString(), "Unbenannter Versuch");
    ASSERT_TRUE(made.file);
    for (int r = 0; r < runs; ++r) {
        auto started = made.file->StartRun({}, {});
        ASSERT_TRUE(started.writer);
        // Each sample carries four input values and a time of 20 × i.
        for (int i = 0; i < 20; ++i) started.writer->Append(movrant::rec::YtSample{100 + i, 200, 300, 400, 20 * i});
        if (r + 1 < runs) started.writer->Finish(exp::RunEnd::kTime);
    }
}

TEST_F(ExperimentWindowTest, AfterACrashTheUnnamedExperimentIsOfferedBack) {
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "Wiederherstellen" : "Verwerfen");
        // The data folder is emptied so each pass starts with only the two files made below.
        QDir(DataFolder()).removeRecursively();
        const QString left = QDir(DataFolder()).filePath(QStringLiteral("Unbenannt-20260301-101500-4242.mvx"));
        const QString empty = QDir(DataFolder()).filePath(QStringLiteral("Unbenannt-20260301-091500-4241.mvx"));
        LeaveUnnamed(left, 2);
        LeaveUnnamed(empty, 0);
        ShowWindow();
        auto scripted = std::make_unique<ScriptedQuestions>();
        questions = scripted.get();
        questions->restore = restore;
        form->Experiment->SetQuestions(std::move(scripted));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The test waits up to 2000 ms for the restore question, because the offer does not come
        // at once when the window is shown.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !questions->restoreAsked.empty(); }, 2000));

        // The question reports a run count, and only the file with two runs is asked about.
        EXPECT_EQ(questions->restoreAsked, std::vector<int>{2}) << "only the one with runs is asked about";
        EXPECT_FALSE(QFile::exists(empty)) << "an empty one goes unasked";
        // Restoring keeps the file and opens it in the session; discarding deletes it.
        EXPECT_EQ(QFile::exists(left), restore);
        EXPECT_EQ(Session().File() != nullptr, restore);
        const auto& rows = Runs(exp::RunKind::kYt).Rows();
        if (restore) {
            EXPECT_TRUE(Session().Unnamed());
            ASSERT_EQ(rows.size(), 2u);
            // The unfinished run comes back as aborted, with all 20 records it had appended.
            EXPECT_EQ(rows[1].info.end, exp::RunEnd::kAborted) << "the run the crash cut off";
            EXPECT_EQ(rows[1].info.records, 20);
        } else {
            EXPECT_TRUE(rows.empty());
        }
        // The window is dropped so the next pass builds a fresh one against the re-made folder.
        form.reset();
    }
}

struct RefusedCase {
    const char* name;
    // `opensReadOnly` is true only for the newer-format case, which is still read but must not be
    // written.
    std::function<void(const QString& path)> spoil;  // applied to a sound experiment
    bool opensReadOnly;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// Opens an existing database for reading and writing without creating it, and runs `sql`; a
// nonzero result fails the test with the database's error text.
void Sql(const QString& path, const std::string& sql) {
    exp::SqliteDb db;
    ASSERT_EQ(db.Open(path.toStdString(), 0x00000002 /* SQLITE_OPEN_READWRITE */), 0);
    ASSERT_EQ(db.Exec(sql), 0) << db.ErrorText();
}

// Cuts the file to `fraction` of its size; with 0.5, a file of 400000 bytes keeps 200000.
void Truncate(const QString& path, double fraction) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(static_cast<qint64>(static_cast<double>(file.size()) * fraction)));
}

// Each entry spoils a sound experiment in its own way: cut in half, one 4096-byte page of records
// overwritten, replaced by an SQLite database with an unrelated table, replaced by plain text, or
// marked with a format version one above the current one.
const RefusedCase kRefused[] = {
    {"truncated", [](const QString& p) { Truncate(p, 0.5); }, false},
    {"damaged",
     [](const QString& p) {
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_GT(file.size(), 60 * 4096);
         file.seek(50 * 4096);  // a page of records
         file.write(QByteArray(4096, '\x55'));
     },
     false},
    {"foreign",
     [](const QString& p) {
         QFile::remove(p);
         exp::SqliteDb db;
         ASSERT_EQ(db.Open(p.toStdString(), 0x00000006 /* READWRITE | CREATE */), 0);
         ASSERT_EQ(db.Exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT)"), 0);
     },
     false},
    {"not_sqlite", [](const QString& p) { std::ofstream(p.toStdString(), std::ios::binary) << "Messwerte\t1,00\r\n"; },
     false},
    {"newer",
     [](const QString& p) {
         // The checkpoint with TRUNCATE moves the change from the WAL into the main file and
         // empties the WAL, so the hash taken next covers the version change.
         Sql(p, "PRAGMA user_version = " + std::to_string(exp::kFormatVersion + 1) +
                    "; PRAGMA wal_checkpoint(TRUNCATE);");
     },
     true},
};

class RefusedFiles : public ExperimentWindowTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFiles, AreLeftAsTheyWereWithAGermanMessage) {
    const RefusedCase& c = GetParam();
    const QString path = Scratch("versuch.mvx");
    {
        auto made = exp::ExperimentFile::Create(path.toStdString(), "Pendel");
        ASSERT_TRUE(made.file);
        auto started = made.file->StartRun({}, {});
        // 20000 samples make the file large enough for the damaged case, which needs more than 60
        // pages of 4096 bytes.
        for (int i = 0; i < 20000; ++i) started.writer->Append(movrant::rec::YtSample{i % 1024, 2, 3, 4, 20 * (i % 500)});
        started.writer->Finish(exp::RunEnd::kTime);
    }
    c.spoil(path);
    // The hash is taken after spoiling and before the window touches the file, so any later write
    // would change it.
    const QByteArray before = Hash(path);
    ASSERT_FALSE(before.isEmpty());

    Show();
    questions->openPath = path;
    form->Experiment->OpenExperiment();
    // Exactly one message, and it must name the file.
    ASSERT_EQ(questions->told.size(), 1);
    EXPECT_TRUE(questions->told[0].contains(QStringLiteral("versuch.mvx"))) << questions->told[0].toStdString();
    if (!c.opensReadOnly) {
        // The core's own German words, umlauts and all.
        const auto refused = exp::ExperimentFile::Open(path.toStdString(), exp::ExperimentFile::Access::kWrite);
        ASSERT_FALSE(refused.file);
        EXPECT_EQ(questions->told[0], QString::fromUtf8(exp::ProblemMessage(refused.problem, path.toStdString())));
    }
    EXPECT_EQ(Session().File() != nullptr, c.opensReadOnly);
    if (c.opensReadOnly) {
        EXPECT_TRUE(Session().File()->ReadOnly());
        EXPECT_EQ(Runs(exp::RunKind::kYt).Rows().size(), 1u) << "a newer file is read";
        // Recording on: nothing is written into it, and the user hears why.
        hw::ManualClock clock(0);
        hw::ScopedClock guard(clock);
        RecordYtSweep(clock);
        // Recording into the read-only file brings a second message and leaves the file unchanged.
        EXPECT_EQ(questions->told.size(), 2);
        form->Experiment->Session().Close(false);
    }
    EXPECT_EQ(Hash(path), before) << "byte for byte as it was";
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFiles, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

TEST_F(ExperimentWindowTest, TheRunListRenamesNotesAndDeletesAfterAsking) {
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    RecordYtSweep(clock);
    RecordYtSweep(clock);
    movrant::ui::RunList& list = *form->Experiment->List(exp::RunKind::kYt);
    ASSERT_EQ(list.List->count(), 2);
    // Only the newest run is marked as the current one.
    EXPECT_TRUE(list.List->item(1)->text().contains(QStringLiteral("(aktuell)")));
    EXPECT_FALSE(list.List->item(0)->text().contains(QStringLiteral("(aktuell)")));

    list.List->setCurrentRow(0);
    // The scripted text answers the rename dialog and then the note dialog for the selected row.
    questions->text = QStringLiteral("Höhe 1 m");
    list.RenameSelected();
    questions->text = QStringLiteral("Kugel aus Stahl");
    list.NoteSelected();
    const auto& rows = Runs(exp::RunKind::kYt).Rows();
    EXPECT_EQ(rows[0].info.settings.name, "Höhe 1 m");
    EXPECT_EQ(rows[0].info.settings.note, "Kugel aus Stahl");
    EXPECT_TRUE(list.List->item(0)->text().startsWith(QStringLiteral("Höhe 1 m")));

    // With no text, the dialog counts as cancelled and the name stays.
    questions->text.reset();  // cancelled: nothing changes
    list.RenameSelected();
    EXPECT_EQ(rows[0].info.settings.name, "Höhe 1 m");

    list.List->setCurrentRow(0);
    // deleteAsked records the name of each run asked about; answering no keeps both runs.
    questions->deleteRun = false;
    list.DeleteSelected();
    EXPECT_EQ(questions->deleteAsked, QStringList{QStringLiteral("Höhe 1 m")});
    EXPECT_EQ(Runs(exp::RunKind::kYt).Rows().size(), 2u);
    questions->deleteRun = true;
    list.DeleteSelected();
    ASSERT_EQ(Runs(exp::RunKind::kYt).Rows().size(), 1u);
    // The remaining run keeps its own name; numbering is not redone after a delete.
    EXPECT_EQ(Runs(exp::RunKind::kYt).Rows()[0].info.settings.name, "Lauf 2");
    EXPECT_EQ(Session().File()->Runs().value->size(), 1u);
}

TEST_F(ExperimentWindowTest, NeuerVersuchStartsAfreshAndNotizIsKept) {
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    questions->text = QStringLiteral("Freier Fall, 3 Höhen");
    // Editing the note alone brings an experiment file into being.
    form->Experiment->EditNote();
    ASSERT_TRUE(Session().File());
    EXPECT_EQ(Session().File()->Info().value->notes, "Freier Fall, 3 Höhen");
    EXPECT_TRUE(Session().HasUnsaved()) << "a note alone is worth asking about";

    RecordYtSweep(clock);
    questions->unsaved = Unsaved::kDiscard;
    // Starting a new experiment asks once about the unsaved runs; the discard answer removes the
    // unnamed file and clears the list.
    form->Experiment->NewExperiment();
    EXPECT_EQ(questions->unsavedAsked, 1);
    EXPECT_TRUE(UnnamedFiles().isEmpty());
    EXPECT_TRUE(Runs(exp::RunKind::kYt).Rows().empty());
    // The run list is hidden while its page has no runs.
    EXPECT_FALSE(form->Experiment->List(exp::RunKind::kYt)->isVisibleTo(form.get()));
    RecordYtSweep(clock);
    EXPECT_EQ(Runs(exp::RunKind::kYt).Rows().size(), 1u);
    // Run numbering starts again at Lauf 1 in the new experiment.
    EXPECT_EQ(Runs(exp::RunKind::kYt).Rows()[0].info.settings.name, "Lauf 1");
}

// A full disk while recording: the page records on, the user is told once,
// and what reached the file stays.
TEST_F(ExperimentWindowTest, AFullDiskIsToldOnceAndTheRecordingGoesOn) {
    Show();
    hw::ManualClock clock(0);
    hw::ScopedClock guard(clock);
    RecordYtSweep(clock);  // the file is made and holds a run
    const QString path = Session().Path();
    // The limit is based on the database and its WAL file together, since both grow while
    // recording.
    const qint64 size = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();

    // Past the limit a write fails with EFBIG instead of killing the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // The limit allows 8192 bytes more than the current size, so one of the next sweeps fills it.
    rlimit limit{static_cast<rlim_t>(size + 8192), RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    int sweeps = 0;
    // Sweeps go on, up to 60, until the first message arrives.
    for (; sweeps < 60 && questions->told.isEmpty(); ++sweeps) {
        RecordYtSweep(clock);
        QTest::qWait(60);  // the committer writes about once a second
    }
    const qsizetype toldAfterFull = questions->told.size();
    // Three more sweeps with longer waits check that the full disk is not reported again.
    for (int i = 0; i < 3; ++i) {
        RecordYtSweep(clock);
        QTest::qWait(400);
    }
    // The limit and the signal handler are restored before any ASSERT, because an early return
    // would otherwise leave them in place for later tests.
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);

    ASSERT_EQ(toldAfterFull, 1) << "after " << sweeps << " sweeps: " << questions->told.join('|').toStdString();
    EXPECT_TRUE(questions->told[0].contains(QStringLiteral("Die Aufzeichnung läuft weiter"))) << questions->told[0].toStdString();
    EXPECT_EQ(questions->told.size(), 1) << "once, not for every run";
    // 50 records are one full sweep at this time base, so the page kept recording after the write
    // failed.
    EXPECT_EQ(form->Yt->Recorder().Count(), 50u) << "the page recorded on";
    const auto& rows = Runs(exp::RunKind::kYt).Rows();
    ASSERT_FALSE(rows.empty());
    // The run made before the limit was set stays complete, with its 50 records.
    EXPECT_EQ(rows[0].info.end, exp::RunEnd::kTime) << "the run before the full disk is whole";
    EXPECT_EQ(rows[0].info.records, 50);
}

}  // namespace
