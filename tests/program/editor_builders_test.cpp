/*
 * Checks that BuildStatement and BuildCondition turn an editor page and the texts of its two
 * fields into the exact program line the editor inserts. Each page is covered by rows of a
 * parameterized test, and each row is compared with EXPECT_EQ. An expected empty text means the
 * builder refuses the input and there is nothing to insert, so refusals and accepted lines are
 * checked the same way. The PrintTo overloads only change how gtest shows a failing row.
 */
#include "program/editor_builders.h"

#include <gtest/gtest.h>

#include "support/printed_text.h"

#include <string_view>

namespace movrant::editor {
namespace {

// One row: the page, the two field texts as typed, and the expected line.
struct StatementCase {
    EditorTab page;
    std::string_view t1, t2;
    std::string_view text;  // empty: nothing to insert
};

// gtest finds this through argument-dependent lookup to name a failing row. It shows the page as
// its enum number and only t1, so rows that differ only in t2 or text print alike.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << "page " << static_cast<int>(c.page) << ' ';
    test::PrintEscaped(c.t1, os);
}

class StatementBuilderTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementBuilderTest, BuildsTheLineOfThePage) {
    const StatementCase& c = GetParam();
    EXPECT_EQ(BuildStatement(c.page, c.t1, c.t2), c.text);
}

// The rows fix these rules. Ausgaenge takes "OIOI" and "zahl" but refuses "300", and Zahl refuses
// "=" with "-1". Warte turns every comma into a dot ("1,2,3" becomes "1.2.3") and keeps text that
// is no number. Schreibe with an empty field still ends in a blank. Wiederhole and Run build no
// line here, whatever the fields hold.
INSTANTIATE_TEST_SUITE_P(
    Pages, StatementBuilderTest,
    ::testing::Values(
        StatementCase{EditorTab::Ausgang, "0", "O", "Ausgang 0 = O"},
        StatementCase{EditorTab::Ausgang, "Zufallswert", "T", "Ausgang Zufallswert = T"},
        // Not checked: an empty pick box still builds a line.
        StatementCase{EditorTab::Ausgang, "", "I", "Ausgang  = I"},
        StatementCase{EditorTab::Ausgaenge, "OIOI", "", "Ausg\xE4nge = OIOI"},
        StatementCase{EditorTab::Ausgaenge, "zahl", "", "Ausg\xE4nge = zahl"},
        StatementCase{EditorTab::Ausgaenge, "300", "", ""},
        StatementCase{EditorTab::Zahl, "+", "5", "Zahl + 5"},
        StatementCase{EditorTab::Zahl, "=", "-1", ""},
        StatementCase{EditorTab::Warte, "2,5", "", "Warte 2.5 Sekunden"},
        StatementCase{EditorTab::Warte, "1,2,3", "", "Warte 1.2.3 Sekunden"},
        StatementCase{EditorTab::Warte, "bald", "", "Warte bald Sekunden"},
        StatementCase{EditorTab::UhrStart, "", "", "Uhr Start"}, StatementCase{EditorTab::UhrStop, "", "", "Uhr Stop"},
        StatementCase{EditorTab::NeuesBlatt, "", "", "Neues Blatt"},
        StatementCase{EditorTab::SignalTon, "", "", "SignalTon"},
        StatementCase{EditorTab::Schreibe, "Hallo Welt", "", "Schreibe Hallo Welt"},
        StatementCase{EditorTab::Schreibe, "", "", "Schreibe "},
        StatementCase{EditorTab::Wiederhole, "x", "y", ""}, StatementCase{EditorTab::Run, "x", "y", ""}));

struct ConditionCase {
    ConditionTab page;
    std::string_view t1, t2;
    std::string_view text;
};

// Unlike the statement rows, this prints t2, the field that carries the compared value.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << "page " << static_cast<int>(c.page) << ' ';
    test::PrintEscaped(c.t2, os);
}

class ConditionBuilderTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionBuilderTest, BuildsTheConditionOfThePage) {
    const ConditionCase& c = GetParam();
    EXPECT_EQ(BuildCondition(c.page, c.t1, c.t2), c.text);
}

// Zahl takes 255 and refuses 256, and Durchlaeufe takes 10 and refuses 1000. BEingang refuses
// "abc", while AEingang takes the name "B-Eingang" as its operand. Zeit keeps the comma as typed,
// where the Warte statement turns it into a dot.
INSTANTIATE_TEST_SUITE_P(
    Pages, ConditionBuilderTest,
    ::testing::Values(ConditionCase{ConditionTab::Tastendruck, "", "", "Tastendruck"},
                      ConditionCase{ConditionTab::Zahl, "<", "255", "Zahl < 255"},
                      ConditionCase{ConditionTab::Zahl, "<", "256", ""},
                      ConditionCase{ConditionTab::AEingang, ">", "B-Eingang", "A-Eingang > B-Eingang"},
                      ConditionCase{ConditionTab::BEingang, "=", "abc", ""},
                      ConditionCase{ConditionTab::Eingaenge, "=", "OIXT", "Eing\xE4nge = OIXT"},
                      ConditionCase{ConditionTab::Eingang, "3", "I", "Eingang 3 = I"},
                      ConditionCase{ConditionTab::Zeit, ">", "2,5", "Zeit > 2,5 Sekunden"},
                      ConditionCase{ConditionTab::Durchlaeufe, "=", "10", "Durchl\xE4ufe = 10"},
                      ConditionCase{ConditionTab::Durchlaeufe, "=", "1000", ""}));

}  // namespace
}  // namespace movrant::editor
