// The program file commands in the window: "&Neu", "Öffnen ...",
// "Speichern ...", "Drucken", dropped files and the command line, with the
// caption they set and the errors they show.
#include <QAction>
#include <QDir>
#include <QFile>

#include "program/interpreter_state.h"
#include "program_window_fixture.h"

namespace movrant {
namespace {

// Reads a whole file, or returns an empty array when the file cannot be opened, so a missing file
// compares equal to no bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program with what a file must carry through unchanged: umlauts, tabs,
// a blank-led line and lines behind "ENDE.".
const QStringList kProgram = {"PROGRAMM",
                              " Wiederhole",
                              " \tWenn Eingänge > 128 Dann",
                              " \t\tSchreibe Größe",
                              " \tEndeWenn",
                              " Bis Durchläufe = 10",
                              "ENDE.",
                              " Notiz hinter dem Ende"};

TEST_F(ProgramWindowTest, SavingAndOpeningKeepsTheProgramByteForByte) {
    SetLines(kProgram);
    dialogs.saveName = files.filePath("gespeichert.mvr");
    page->speichern1()->trigger();
    EXPECT_EQ(dialogs.lastFolder, "/start/folder");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // A successful save names the file in the caption, after "MovrantDefinition - ".
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition - " + dialogs.saveName);

    // The header is a [Tuvo] section of key=value lines, each ending in CRLF; the program lines
    // follow with the same ending.
    QByteArray expected = "[Tuvo]\r\nDatei=\r\nDatum=\r\nKlasse=\r\nInfo=\r\nDelay=0\r\nVersion=1.00\r\n"
                          "Autor=Ostrell\r\nLine=10\r\n";
    // Each line goes through FromQString, so the file holds the converted bytes rather than UTF-8.
    for (const QString& line : kProgram) expected += QByteArray::fromStdString(FromQString(line)) + "\r\n";
    EXPECT_EQ(FileBytes(dialogs.saveName), expected);
    EXPECT_TRUE(expected.contains("Eing\xE4nge")) << "umlauts are written in Windows-1252";

    // Neu runs first, so the reopened lines cannot come from the list that was saved.
    page->neu1()->trigger();
    dialogs.openName = dialogs.saveName;
    page->ffnen1()->trigger();
    EXPECT_EQ(Lines(), kProgram);
    // Opening selects the first line, PROGRAMM, and makes it current.
    EXPECT_EQ(SelectedRows(), QList<int>{0});
    EXPECT_EQ(List().currentRow(), 0);
}

TEST_F(ProgramWindowTest, AnExampleProgramSavesBackToTheSameBytes) {
    const QString example = QStringLiteral(MOVRANT_SOURCE_DIR "/examples/lauflicht.mvr");
    ASSERT_TRUE(control->commands().ReadProgram(example));
    dialogs.saveName = files.filePath("kopie.mvr");
    page->speichern1()->trigger();
    // Equal bytes mean that reading and then saving reproduces the example exactly, header and
    // line endings included.
    EXPECT_EQ(FileBytes(dialogs.saveName), FileBytes(example));
}

TEST_F(ProgramWindowTest, OpeningResetsTheRunPositionAndNamesTheFile) {
    // A run position left over from before must not survive the load.
    Interp().CurrentLine = 4;
    Interp().MarkedLine = 3;
    dialogs.openName = WriteProgram("a.mvr", {"PROGRAMM", " Uhr Start", "ENDE."});
    page->ffnen1()->trigger();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Start", "ENDE."}));
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(Interp().MarkedLine, 0);
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition - " + dialogs.openName);
}

TEST_F(ProgramWindowTest, CancelledDialogsChangeNothing) {
    SetLines(kProgram);
    // No open, save or PDF name is prepared, so each dialog returns without a file and each
    // command stops there.
    page->ffnen1()->trigger();
    page->speichern1()->trigger();
    page->drucken1()->trigger();
    EXPECT_EQ(Lines(), kProgram);
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // The temporary folder stays empty: neither a program nor a PDF was written.
    EXPECT_TRUE(QDir(files.path()).isEmpty());
}

TEST_F(ProgramWindowTest, NeuStartsAnEmptyProgramAndKeepsTheCaption) {
    // Loading a file first gives the window a caption, which Neu must leave alone.
    ASSERT_TRUE(control->commands().ReadProgram(WriteProgram("alt.mvr", kProgram)));
    const QString caption = window.windowTitle();
    Interp().CurrentLine = 3;
    page->neu1()->trigger();
    // Neu leaves only the frame, with ENDE. selected and current, so the next insertion lands in
    // front of it.
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(window.windowTitle(), caption);
}

// A file that ReadProgram must refuse: the name it is written under and its raw bytes.
struct RefusedFile {
    const char* name;
    QByteArray bytes;
};

// Names each parameter by its file name in gtest's output instead of dumping the bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

class RefusedFileTest : public ProgramWindowTest, public ::testing::WithParamInterface<RefusedFile> {};

// Files that are no program are passed over silently; the program in the
// list and the caption stay.
TEST_P(RefusedFileTest, ChangesNothingAndSaysNothing) {
    SetLines(kProgram);
    const QString path = WriteFile(GetParam().name, GetParam().bytes);
    // The refusal shows only as the false return; no dialog appears.
    EXPECT_FALSE(control->commands().ReadProgram(path));
    EXPECT_EQ(Lines(), kProgram);
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Refused are an empty file, a file without the [Tuvo] header, a header in other letter case, and
// a file whose lines only resemble PROGRAMM, one led and one trailed by a blank.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedFile{"empty.mvr", ""}, RefusedFile{"text.mvr", "PROGRAMM\r\nENDE.\r\n"},
                      RefusedFile{"lowercase.mvr", "[tuvo]\r\nPROGRAMM\r\nENDE.\r\n"},
                      RefusedFile{"no_program_line.mvr", "[Tuvo]\r\n Programm\r\nPROGRAMM \r\nENDE.\r\n"}));

TEST_F(ProgramWindowTest, AFileThatCannotBeReadShowsTheSystemsReason) {
    SetLines(kProgram);
    const QString missing = files.filePath("fehlt.mvr");
    dialogs.openName = missing;
    page->ffnen1()->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The message quotes the path in „ “ and then gives the system's reason.
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: ").arg(missing)))
        << dialogs.errors[0].toStdString();
    // The fixed part ("Die Datei „", then "“ kann nicht gelesen werden: ") is 40 characters plus
    // the path, so this check asks for at least six characters of reason.
    EXPECT_GT(dialogs.errors[0].size(), 45 + missing.size()) << "the reason is missing";
    EXPECT_EQ(Lines(), kProgram);

    // A folder opens but does not read.
    EXPECT_FALSE(control->commands().ReadProgram(files.path()));
    // The folder adds a second message, while the lines and the caption stay as they were set.
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(Lines(), kProgram);
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition");
}

// Files the window must not take in whole: one past the size limit, and a
// device that never ends. Each is named in a German message; the program in
// hand stays.
TEST_F(ProgramWindowTest, AFileTooLargeOrEndlessIsRefusedWithAMessage) {
    SetLines(kProgram);
    // Eighteen bytes of header and program line, plus 4,194,304 line feeds, exceed both 4 MB and
    // 100,000 lines.
    const QString large = WriteFile("gross.mvr", "[Tuvo]\r\nPROGRAMM\r\n" + QByteArray(4 * 1024 * 1024, '\n'));
    const struct {
        QString path;
        const char* reason;
    } rows[] = {
        {large, "ist zu gro\u00DF f\u00FCr ein Programm: erlaubt sind h\u00F6chstens 4 MB und 100.000 Zeilen."},
        {QStringLiteral("/dev/zero"), "ist keine gew\u00F6hnliche Datei"},
    };
    for (const auto& row : rows) {
        // Cleared for each row, so the size check counts only that row's message.
        dialogs.errors.clear();
        EXPECT_FALSE(control->commands().ReadProgram(row.path));
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("Die Datei \u201E%1\u201C %2").arg(row.path, QString::fromUtf8(row.reason))))
            << dialogs.errors[0].toStdString();
        EXPECT_EQ(Lines(), kProgram);
        EXPECT_EQ(window.windowTitle(), "MovrantDefinition");
    }
}

TEST_F(ProgramWindowTest, AFailedSaveLeavesTheOldFileWholeAndNoLeftovers) {
    // The old program on disk, whose bytes must survive both failed saves.
    const QString target = WriteProgram("alt.mvr", {"PROGRAMM", " Uhr Start", "ENDE."});
    const QByteArray before = FileBytes(target);
    SetLines(kProgram);

    // A folder in the way of the temporary file's rename.
    const QString blocked = files.filePath("ordner.mvr");
    ASSERT_TRUE(QDir().mkdir(blocked));
    dialogs.saveName = blocked;
    page->speichern1()->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The message carries the system's reason after "gespeichert werden: ".
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("kann nicht gespeichert werden: "))) << dialogs.errors[0].toStdString();
    // No folder to write into.
    dialogs.saveName = files.filePath("fehlt/neu.mvr");
    page->speichern1()->trigger();
    EXPECT_EQ(dialogs.errors.size(), 2);

    EXPECT_EQ(window.windowTitle(), "MovrantDefinition");
    EXPECT_EQ(FileBytes(target), before);
    // Hidden entries are listed too, so a temporary file left behind by either failed save would
    // show up here.
    EXPECT_EQ(QDir(files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"alt.mvr", "ordner.mvr"}));
}

TEST_F(ProgramWindowTest, DroppedFilesLoadInOrderAndTheLastTakenStays) {
    const QString text = WriteFile("notiz.txt", "Einkaufsliste\r\n");
    const QString first = WriteProgram("erst.mvr", {"PROGRAMM", " Uhr Start", "ENDE."});
    const QString second = WriteProgram("dann.tvo", {"PROGRAMM", " Uhr Stop", "ENDE."});

    // The text file before and after the program is passed over without a message, and the program
    // between them loads.
    control->commands().DropFiles({text, first, text});
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Start", "ENDE."}));
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition - " + first);

    // Both programs load in turn, so the second one's lines and name are what remain.
    control->commands().DropFiles({first, second});
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Stop", "ENDE."}));
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition - " + second);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ProgramWindowTest, ADroppedFileThatCannotBeReadEndsTheDrop) {
    const QString good = WriteProgram("gut.mvr", {"PROGRAMM", " Uhr Start", "ENDE."});
    SetLines(kProgram);
    // The missing first file shows one error, and the rest of the drop, the readable program
    // included, is not loaded.
    control->commands().DropFiles({files.filePath("fehlt.mvr"), good});
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(Lines(), kProgram);
}

TEST_F(ProgramWindowTest, TheCommandLineLoadsItsFirstArgument) {
    const QString program = WriteProgram("start.mvr", {"PROGRAMM", " SignalTon", "ENDE."});
    // With no arguments nothing loads, and the list keeps the start frame.
    EXPECT_FALSE(control->commands().LoadFromCommandLine({}));
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
    // Only the first argument is read: the second names no existing file, yet it brings no error.
    EXPECT_TRUE(control->commands().LoadFromCommandLine({program, files.filePath("zweites.mvr")}));
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " SignalTon", "ENDE."}));
    EXPECT_EQ(window.windowTitle(), "MovrantDefinition - " + program);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ProgramWindowTest, PrintingWritesEveryLineToTheChosenPdf) {
    QStringList lines = {"PROGRAMM"};
    // 150 body lines with leading tabs, all between PROGRAMM and ENDE.
    for (int i = 0; i < 150; ++i) lines << QStringLiteral(" \tSchreibe Zeile %1").arg(i);
    lines << "ENDE.";
    SetLines(lines);
    dialogs.pdfName = files.filePath("programm.pdf");
    page->drucken1()->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    const QByteArray pdf = FileBytes(dialogs.pdfName);
    // The output is a PDF file, as its first bytes show.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 153 printed lines do not fit one page of 10-point text.
    EXPECT_GE(pdf.count("/Type /Page\n"), 2);
}

TEST_F(ProgramWindowTest, APrinterThatCannotPrintShowsWhy) {
    // The chosen folder does not exist, so the PDF cannot be created.
    dialogs.pdfName = files.filePath("fehlt/programm.pdf");
    page->drucken1()->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Das Programm kann nicht gedruckt werden.")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains(dialogs.pdfName));
    // A failed print leaves no partial PDF behind.
    EXPECT_FALSE(QFile::exists(dialogs.pdfName));
}

}  // namespace
}  // namespace movrant
