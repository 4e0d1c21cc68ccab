// Double-click loading of a line into its editor page, and line deletion by
// the Delete key and by "Zeile Löschen".
#include <QAction>
#include <QKeyEvent>

#include "program_page_fixture.h"
#include "test_printing.h"

namespace movrant {
namespace {

using editor::EditorTab;

// One loading case: a program line, the editor tab a double-click must select, and box name /
// shown text pairs checked afterwards.
struct LoadRow {
    QString line;
    EditorTab tab;
    std::vector<std::pair<const char*, QString>> boxes;  // box name, text shown afterwards
};

// Prints only the line, with escapes, so leading blanks and tabs stay visible in test names and
// failures.
void PrintTo(const LoadRow& c, std::ostream* os) { test::PrintEscaped(c.line, os); }

class LineLoadingTest : public ProgramPageTest, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(LineLoadingTest, DoubleClickShowsTheLineInItsPage) {
    SetLines({"PROGRAMM", GetParam().line, "ENDE."}, 2);
    // Row 1 is the line under test, between the program frame.
    DoubleClickRow(1);
    EXPECT_EQ(page.pageControl2()->currentIndex(), static_cast<int>(GetParam().tab));
    for (const auto& [name, text] : GetParam().boxes) EXPECT_EQ(Box(name)->currentText(), text) << name;
}

// The rows show that leading blanks and tabs are ignored, "i" is shown as "I", "zahl" as "ZAHL",
// and "Schreibe Hallo Welt" fills ComboBox3 with "WELT".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineLoadingTest,
    ::testing::Values(LoadRow{" \tAusgang 5 = T", EditorTab::Ausgang, {{"CC0001", "5"}, {"CC0002", "T"}}},
                      LoadRow{" Ausgang Zufallswert = T", EditorTab::Ausgang, {{"CC0001", "Zufallswert"}}},
                      // No item "9": the pick box is left without a choice.
                      LoadRow{" Ausgang 9 = i", EditorTab::Ausgang, {{"CC0001", ""}, {"CC0002", "I"}}},
                      LoadRow{" Ausgänge = OIOI", EditorTab::Ausgaenge, {{"CC0101", "OIOI"}}},
                      LoadRow{" Zahl * zahl", EditorTab::Zahl, {{"CC0301", "*"}, {"ComboBox2", "ZAHL"}}},
                      LoadRow{" Warte 2.5 Sekunden", EditorTab::Warte, {{"ComboBox1", "2.5"}}},
                      LoadRow{" Schreibe Hallo Welt", EditorTab::Schreibe, {{"ComboBox3", "WELT"}}},
                      LoadRow{" Uhr Start", EditorTab::UhrStart, {}},
                      LoadRow{" \tWenn Tastendruck Dann", EditorTab::Wenn, {}}));

// Double-clicking the frame lines, "Sonst", "EndeWenn", "Bis" or "ENDE." must neither change the
// tab nor overwrite the typed "42"; rows 1 and 2 are skipped because they would load.
TEST_F(ProgramPageTest, ClosingLinesAndProgramFramesLoadNothing) {
    ChooseTab(EditorTab::Zahl);
    Type("ComboBox2", "42");
    SetLines({"PROGRAMM", " Wiederhole", " \tWenn Tastendruck Dann", " \tSonst", " \tEndeWenn", " Bis Tastendruck",
              "ENDE."},
             0);
    for (int row : {0, 3, 4, 5, 6}) {
        DoubleClickRow(row);
        EXPECT_EQ(page.pageControl2()->currentIndex(), static_cast<int>(EditorTab::Zahl)) << "row " << row;
    }
    EXPECT_EQ(Box("ComboBox2")->currentText(), "42");
}

// Loading "Wiederhole" selects the loop tab but keeps condition page 6 ("Zeit") even though the
// closing line uses "Zahl".
TEST_F(ProgramPageTest, LoadingALoopLeavesItsConditionPagesAlone) {
    page.pageControl3()->setCurrentIndex(6);
    SetLines({"PROGRAMM", " Wiederhole", " Bis Zahl = 3", "ENDE."}, 3);
    DoubleClickRow(1);
    EXPECT_EQ(page.pageControl2()->currentIndex(), static_cast<int>(EditorTab::Wiederhole));
    EXPECT_EQ(page.pageControl3()->currentIndex(), 6);
}

TEST_F(ProgramPageTest, DoubleClickOkDeleteReplacesAStatement) {
    SetLines({"PROGRAMM", " Uhr Start", " Ausgang 5 = T", "ENDE."}, 3);
    DoubleClickRow(2);
    Box("CC0002")->setCurrentText("I");
    // Ok inserts the edited line above the loaded one, which keeps the focus, so Delete then
    // removes the old " Ausgang 5 = T".
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Start", " Ausgang 5 = I", " Ausgang 5 = T", "ENDE."}));
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Start", " Ausgang 5 = I", "ENDE."}));
}

// The program frame with five body lines, at rows 0 to 6.
const QStringList kSevenLines = {"PROGRAMM", " L1", " L2", " L3", " L4", " L5", "ENDE."};

// One deletion case: the list, the rows to select, the current row, and the lines and selection
// expected afterwards.
struct DeleteRow {
    const char* what;
    QStringList lines;
    std::vector<int> selected;
    int current;
    QStringList remaining;
    QList<int> selectedAfter;
};

void PrintTo(const DeleteRow& c, std::ostream* os) { *os << c.what; }

enum class Trigger { DeleteKey, MenuEntry };

void PrintTo(Trigger t, std::ostream* os) { *os << (t == Trigger::DeleteKey ? "Delete key" : "menu entry"); }

class LineDeletionTest : public ProgramPageTest,
                         public ::testing::WithParamInterface<std::tuple<DeleteRow, Trigger>> {};

// The list is filled directly, and NoUpdate moves the current row without touching the selection
// set just before.
TEST_P(LineDeletionTest, RemovesTheSelectedRunFromTheCurrentLineDown) {
    const auto& [row, trigger] = GetParam();
    SCOPED_TRACE(row.what);
    List().clear();
    List().addItems(row.lines);
    List().clearSelection();
    for (int r : row.selected) List().item(r)->setSelected(true);
    List().selectionModel()->setCurrentIndex(List().model()->index(row.current, 0), QItemSelectionModel::NoUpdate);

    if (trigger == Trigger::DeleteKey) {
        List().setFocus();
        QTest::keyClick(&List(), Qt::Key_Delete);
    } else {
        page.lschen2()->trigger();
    }
    EXPECT_EQ(Lines(), row.remaining);
    EXPECT_EQ(SelectedRows(), row.selectedAfter);
}

// Traced: with rows 2 to 4 selected and the focus on 2, rows 2 to 4 go and row 2 (" L5") stays
// selected. With the focus on 4, only " L4" goes. A gap stops the run. "ENDE." is never removed.
// No line goes when the focus row is unselected or on "PROGRAMM", when the focus is on the last
// line, or when only the frame lines are left.
const DeleteRow kDeleteRows[] = {
    {"run from the focus", kSevenLines, {2, 3, 4}, 2, {"PROGRAMM", " L1", " L5", "ENDE."}, {2}},
    {"focus at the run's end", kSevenLines, {2, 3, 4}, 4, {"PROGRAMM", " L1", " L2", " L3", " L5", "ENDE."}, {2, 3, 4}},
    {"run broken below", kSevenLines, {2, 4}, 2, {"PROGRAMM", " L1", " L3", " L4", " L5", "ENDE."}, {2, 3}},
    {"run into the last line", kSevenLines, {4, 5, 6}, 4, {"PROGRAMM", " L1", " L2", " L3", "ENDE."}, {4}},
    {"focus not selected", kSevenLines, {2}, 3, kSevenLines, {2, 3}},
    {"focus on PROGRAMM", kSevenLines, {0, 1}, 0, kSevenLines, {0, 1}},
    {"focus on the last line", kSevenLines, {5, 6}, 6, kSevenLines, {5, 6}},
    {"two lines only", {"PROGRAMM", "ENDE."}, {0, 1}, 1, {"PROGRAMM", "ENDE."}, {0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineDeletionTest,
                         ::testing::Combine(::testing::ValuesIn(kDeleteRows),
                                            ::testing::Values(Trigger::DeleteKey, Trigger::MenuEntry)));

// An auto-repeated release, a bare press and a Backspace release all leave the seven lines; only a
// real release of Delete removes exactly one line.
TEST_F(ProgramPageTest, OnlyTheRealReleaseOfDeleteRemovesLines) {
    SetLines(kSevenLines, 2);
    List().setFocus();
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&List(), &repeated);
    QTest::keyPress(&List(), Qt::Key_Delete);
    EXPECT_EQ(Lines(), kSevenLines);
    QTest::keyRelease(&List(), Qt::Key_Backspace);
    EXPECT_EQ(Lines(), kSevenLines);
    QTest::keyRelease(&List(), Qt::Key_Delete);
    EXPECT_EQ(Lines().size(), kSevenLines.size() - 1);
}

}  // namespace
}  // namespace movrant
