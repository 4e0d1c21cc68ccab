// "&OK" on the editor pages: what is inserted, where, how deep, and which line
// is selected afterwards.
#include "program_page_fixture.h"
#include "test_printing.h"

namespace movrant {
namespace {

using editor::ConditionTab;
using editor::EditorTab;

// One statement page, and the line its &OK inserts while the page keeps its start choices.
struct FirstChoiceCase {
    EditorTab tab;
    QString line;
};

// Names each case by its expected line, printed through test::PrintEscaped.
void PrintTo(const FirstChoiceCase& c, std::ostream* os) { test::PrintEscaped(c.line, os); }

class FirstChoicesTest : public ProgramPageTest, public ::testing::WithParamInterface<FirstChoiceCase> {};

TEST_P(FirstChoicesTest, OkInsertsInFrontOfTheSelectedLastLine) {
    ChooseTab(GetParam().tab);
    ClickOk();
    // The start list is PROGRAMM and ENDE., with ENDE. selected. The new line goes in front of it
    // at top depth, a single leading blank, and the selection stays on ENDE., now row 2.
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", GetParam().line, "ENDE."}));
    EXPECT_EQ(List().currentRow(), 2);
    EXPECT_EQ(SelectedRows(), QList<int>{2});
}

INSTANTIATE_TEST_SUITE_P(
    StatementPages, FirstChoicesTest,
    ::testing::Values(FirstChoiceCase{EditorTab::Ausgang, " Ausgang 0 = O"},
                      FirstChoiceCase{EditorTab::Ausgaenge, " Ausgänge = OIOI"},
                      FirstChoiceCase{EditorTab::Zahl, " Zahl = 255"},
                      FirstChoiceCase{EditorTab::Warte, " Warte 2 Sekunden"},
                      FirstChoiceCase{EditorTab::UhrStart, " Uhr Start"},
                      FirstChoiceCase{EditorTab::UhrStop, " Uhr Stop"},
                      FirstChoiceCase{EditorTab::NeuesBlatt, " Neues Blatt"},
                      FirstChoiceCase{EditorTab::SignalTon, " SignalTon"},
                      FirstChoiceCase{EditorTab::Schreibe, " Schreibe Zeit"}));

// A block page, the condition tab inside it, and the first line of the block it inserts.
struct ConditionChoiceCase {
    EditorTab block;
    ConditionTab condition;
    QString firstLine;
};

void PrintTo(const ConditionChoiceCase& c, std::ostream* os) {
    *os << "condition " << static_cast<int>(c.condition) << ' ';
    test::PrintEscaped(c.firstLine, os);
}

class ConditionFirstChoicesTest : public ProgramPageTest, public ::testing::WithParamInterface<ConditionChoiceCase> {};

TEST_P(ConditionFirstChoicesTest, OkInsertsTheWholeBlock) {
    ChooseCondition(GetParam().block, GetParam().condition);
    ClickOk();
    const QStringList lines = Lines();
    // A whole block is at least two lines on top of PROGRAMM and ENDE.; only its opening line is
    // checked.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], GetParam().firstLine);
}

INSTANTIATE_TEST_SUITE_P(
    ConditionPages, ConditionFirstChoicesTest,
    ::testing::Values(
        ConditionChoiceCase{EditorTab::Wiederhole, ConditionTab::Zahl, " Wiederhole"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::Tastendruck, " Wenn Tastendruck Dann"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::Zahl, " Wenn Zahl = 255 Dann"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::AEingang, " Wenn A-Eingang = 255 Dann"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::BEingang, " Wenn B-Eingang = 255 Dann"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::Eingaenge, " Wenn Eingänge = 255 Dann"},
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::Eingang, " Wenn Eingang 0 = O Dann"},
        // ComboBox28 keeps its form text "2"; its loop twin CF1002 shows "3".
        ConditionChoiceCase{EditorTab::Wenn, ConditionTab::Zeit, " Wenn Zeit = 2 Sekunden Dann"}));

TEST_F(ProgramPageTest, LoopConditionPagesBuildTheirBisLines) {
    struct Case {
        ConditionTab condition;
        QString bis;
    };
    // The Bis line that each loop condition page builds from its start choices.
    const Case cases[] = {{ConditionTab::Tastendruck, " Bis Tastendruck"},
                          {ConditionTab::Zahl, " Bis Zahl = 255"},
                          {ConditionTab::AEingang, " Bis A-Eingang = 255"},
                          {ConditionTab::BEingang, " Bis B-Eingang = 255"},
                          {ConditionTab::Eingaenge, " Bis Eingänge = 255"},
                          {ConditionTab::Eingang, " Bis Eingang 0 = O"},
                          {ConditionTab::Zeit, " Bis Zeit = 3 Sekunden"},  // CF1002 shows its first item
                          {ConditionTab::Durchlaeufe, " Bis Durchläufe = 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bis.toStdString());
        // ApplyShowDefaults resets the list as well, since each case expects the same four lines.
        page.ApplyShowDefaults();
        ChooseCondition(EditorTab::Wiederhole, c.condition);
        ClickOk();
        EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Wiederhole", c.bis, "ENDE."}));
        // The Bis line, row 2, is selected, so the next statement lands in the loop body.
        EXPECT_EQ(SelectedRows(), QList<int>{2});
    }
}

TEST_F(ProgramPageTest, RefusedConditionOperandInsertsNoBlock) {
    ChooseCondition(EditorTab::Wiederhole, ConditionTab::Zahl);
    // Type replaces the box text, and abc is no number for Zahl.
    Type("ComboBox5", "abc");
    ClickOk();
    ChooseCondition(EditorTab::Wenn, ConditionTab::Eingaenge);
    // 300 is refused for Eingänge too, so neither block goes in.
    Type("ComboBox21", "300");
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
    // The selection stays on ENDE., row 1.
    EXPECT_EQ(SelectedRows(), QList<int>{1});
}

TEST_F(ProgramPageTest, RunPageInsertsNothing) {
    ChooseTab(EditorTab::Run);
    // Calling the page's &OK handler on the Run page adds no line.
    page.Button1Click();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
}

TEST_F(ProgramPageTest, ThreeClicksInsertInClickOrder) {
    ChooseTab(EditorTab::Ausgang);
    for (const char* output : {"3", "1", "Zufallswert"}) {
        // CC0001 takes the output number; Zufallswert is accepted as its text as well.
        Box("CC0001")->setCurrentText(output);
        ClickOk();
    }
    EXPECT_EQ(Lines(),
              (QStringList{"PROGRAMM", " Ausgang 3 = O", " Ausgang 1 = O", " Ausgang Zufallswert = O", "ENDE."}));
    // Each insertion goes in front of ENDE., so the click order becomes the list order, and ENDE.,
    // now row 4, stays selected.
    EXPECT_EQ(SelectedRows(), QList<int>{4});
}

TEST_F(ProgramPageTest, WithProgrammSelectedTheLineGoesInFrontOfLineOneAtItsDepth) {
    SetLines({"PROGRAMM", " \tUhr Start", "ENDE."}, 0);
    ChooseTab(EditorTab::SignalTon);
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " \tSignalTon", " \tUhr Start", "ENDE."}));
    EXPECT_EQ(List().currentRow(), 2);
    EXPECT_EQ(SelectedRows(), QList<int>{2});
}

TEST_F(ProgramPageTest, OtherSelectedLinesAreDeselectedByAnInsertion) {
    SetLines({"PROGRAMM", " Uhr Start", " Uhr Stop", "ENDE."}, 1);
    // A second selected line, ENDE., besides the current row 1.
    List().item(3)->setSelected(true);
    ChooseTab(EditorTab::NeuesBlatt);
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Neues Blatt", " Uhr Start", " Uhr Stop", "ENDE."}));
    // Only the line the insertion went in front of stays selected, now at row 2.
    EXPECT_EQ(SelectedRows(), QList<int>{2});
}

struct OperandRow {
    QString typed;
    bool inserted;
};

void PrintTo(const OperandRow& c, std::ostream* os) { test::PrintEscaped(c.typed, os); }

class AusgaengeOperandTest : public ProgramPageTest, public ::testing::WithParamInterface<OperandRow> {};

TEST_P(AusgaengeOperandTest, InsertsOnlyOperandsWithAValue) {
    ChooseTab(EditorTab::Ausgaenge);
    Type("CC0101", GetParam().typed);
    ClickOk();
    // An accepted operand is inserted as typed, so $0F stays in its hex form.
    const QStringList expected = GetParam().inserted
                                     ? QStringList{"PROGRAMM", " Ausgänge = " + GetParam().typed, "ENDE."}
                                     : QStringList{"PROGRAMM", "ENDE."};
    EXPECT_EQ(Lines(), expected);
}

// Accepted are decimal, $ hex, OIXT and the word eingänge in lower case; refused are 300, 00, -1
// and abc.
INSTANTIATE_TEST_SUITE_P(Operands, AusgaengeOperandTest,
                         ::testing::Values(OperandRow{"15", true}, OperandRow{"$0F", true}, OperandRow{"OIXT", true},
                                           OperandRow{"0", true}, OperandRow{"eingänge", true},
                                           OperandRow{"300", false}, OperandRow{"00", false},
                                           OperandRow{"-1", false}, OperandRow{"abc", false}));

TEST_F(ProgramPageTest, ZahlChecksItsOperandButNotItsOperator) {
    ChooseTab(EditorTab::Zahl);
    // The operator "/" is taken from CC0301 without any check.
    Box("CC0301")->setCurrentText("/");
    Type("ComboBox2", "2");
    ClickOk();
    // 1000 is refused, so only the first click adds a line.
    Type("ComboBox2", "1000");
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Zahl / 2", "ENDE."}));
}

TEST_F(ProgramPageTest, WarteTakesCommaAsDecimalPointAndAnyTextUnchecked) {
    ChooseTab(EditorTab::Warte);
    Type("ComboBox1", "2,5");
    ClickOk();
    Type("ComboBox1", "gleich");
    ClickOk();
    // 2,5 is written with a decimal point, and gleich is written unchanged.
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Warte 2.5 Sekunden", " Warte gleich Sekunden", "ENDE."}));
}

TEST_F(ProgramPageTest, BlocksNestAndStatementsLandInsideThem) {
    ChooseCondition(EditorTab::Wiederhole, ConditionTab::Tastendruck);
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Wiederhole", " Bis Tastendruck", "ENDE."}));
    // After the block goes in, its Bis line is selected, at row 2.
    EXPECT_EQ(SelectedRows(), QList<int>{2});

    ChooseTab(EditorTab::UhrStart);
    ClickOk();  // loop body: one tab
    ChooseCondition(EditorTab::Wenn, ConditionTab::Eingang);
    Box("CF07")->setCurrentText("3");
    Box("CF11")->setCurrentText("I");
    ClickOk();  // if inside the loop: one tab on all three lines, "Sonst" selected
    EXPECT_EQ(List().item(List().currentRow())->text(), " \tSonst");

    ChooseTab(EditorTab::Ausgang);
    ClickOk();  // then part: two tabs
    // At this point the list holds nine lines, so row 9 - 3 = 6 is the one chosen.
    List().setCurrentRow(List().count() - 3, QItemSelectionModel::ClearAndSelect);  // the "EndeWenn" line
    ChooseTab(EditorTab::SignalTon);
    ClickOk();  // else part: two tabs

    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Wiederhole", " \tUhr Start", " \tWenn Eingang 3 = I Dann",
                                    " \t\tAusgang 0 = O", " \tSonst", " \t\tSignalTon", " \tEndeWenn",
                                    " Bis Tastendruck", "ENDE."}));
    // The selection ends on EndeWenn, row 7, the line SignalTon went in front of.
    EXPECT_EQ(SelectedRows(), QList<int>{7});
}

TEST_F(ProgramPageTest, AnyLineContainingBisDeepensTheLineInFrontOfIt) {
    // "Bison" contains "Bis", although it is no Bis line.
    SetLines({"PROGRAMM", " Schreibe Bison", "ENDE."}, 1);
    ChooseTab(EditorTab::UhrStop);
    ClickOk();
    // The line inserted in front of it gets one tab more than that line's top depth.
    EXPECT_EQ(List().item(1)->text(), " \tUhr Stop");
}

TEST_F(ProgramPageTest, ProgramWithoutClosingLineGrowsAtTheEnd) {
    // A hand-made file may end without "ENDE."; nothing must go in front of "PROGRAMM".
    SetLines({"PROGRAMM"}, 0);
    ChooseTab(EditorTab::UhrStart);
    // With no ENDE. and PROGRAMM selected, the line is appended and becomes current, at row 1.
    ClickOk();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", " Uhr Start"}));
    EXPECT_EQ(List().currentRow(), 1);
}

}  // namespace
}  // namespace movrant
