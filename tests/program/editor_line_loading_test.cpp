/*
 * Tests how a saved program line is read back into the editor. LoadKey normalises the line, and
 * SecondWord and LastWord pick field values out of it. PlanLineLoad finds the editor page by
 * matching the line against the caption list and returns that page's index with its values, or
 * nothing for lines that no page builds.
 */
#include "program/editor_line_loading.h"

#include <gtest/gtest.h>

#include "support/printed_text.h"

#include <string>
#include <vector>

namespace movrant::editor {
namespace {

// Page numbers that PlanLineLoad returns are indexes into this list, so "Uhr Stop" is page 5 and
// "Wenn" is page 10.
const std::vector<std::string> kCaptions = {"Ausgang",   "Ausg\xE4nge", "Zahl",     "Warte",
                                            "Uhr Start", "Uhr Stop",    "Neues Blatt", "SignalTon",
                                            "Schreibe",  "Wiederhole",  "Wenn",     "RUN"};

// Words are split at single blanks, so "A  B" has an empty second word. A trailing blank gives an
// empty last word, and a key of one word has neither.
TEST(LineWordsTest, SecondAndLastWordFollowTheBlanks) {
    struct Case {
        std::string_view key, second, last;
    };
    for (const Case& c : {Case{"AUSGANG 5 = T", "5", "T"}, Case{"SCHREIBE HALLO WELT", "HALLO", "WELT"},
                          Case{"UHR START", "START", "START"}, Case{"SIGNALTON", "", ""},
                          Case{"AUSG\xE4NGE = OIOI ", "=", ""}, Case{" X", "X", ""}, Case{"A  B", "", "B"}}) {
        EXPECT_EQ(SecondWord(c.key), c.second) << c.key;
        EXPECT_EQ(LastWord(c.key), c.last) << c.key;
    }
}

TEST(LoadKeyTest, DropsLeadingControlsAndUpperCasesAsciiOnly) {
    // Blanks, tabs and the control byte in front are all dropped. The byte 0xE4 is left as it is
    // while the ASCII letters are upper-cased.
    EXPECT_EQ(LoadKey(" \t\t\x01 Ausg\xE4nge = oioi"), "AUSG\xE4NGE = OIOI");
}

struct LoadCase {
    std::string_view line;
    int page;  // -1: no page
    std::vector<std::string> values;
};

void PrintTo(const LoadCase& c, std::ostream* os) { test::PrintEscaped(c.line, os); }

class PlanLineLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PlanLineLoadTest, FindsThePageAndItsValues) {
    const LoadCase& c = GetParam();
    const auto load = PlanLineLoad(c.line, kCaptions);
    if (c.page < 0) {
        EXPECT_FALSE(load.has_value()) << c.line;
        return;
    }
    ASSERT_TRUE(load.has_value()) << c.line;
    EXPECT_EQ(load->page, c.page) << c.line;
    EXPECT_EQ(load->values, c.values) << c.line;
}

// Values come from the upper-cased key, so "Zufallswert" loads as "ZUFALLSWERT". Schreibe keeps
// only its last word. Block-closing lines, "PROGRAMM", "ENDE." and the empty line load no page.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlanLineLoadTest,
    ::testing::Values(LoadCase{" \tAusgang 5 = T", 0, {"5", "T"}},
                      LoadCase{" Ausgang Zufallswert = T", 0, {"ZUFALLSWERT", "T"}},
                      // "AUSGäNGE" does not begin with "AUSGANG".
                      LoadCase{" Ausg\xE4nge = OIOI", 1, {"OIOI"}}, LoadCase{" Zahl / 2", 2, {"/", "2"}},
                      LoadCase{" Warte 2.5 Sekunden", 3, {"2.5"}}, LoadCase{" Uhr Stop", 5, {}},
                      LoadCase{" Schreibe Hallo Welt", 8, {"WELT"}}, LoadCase{" \tWiederhole", 9, {}},
                      LoadCase{" Wenn Tastendruck Dann", 10, {}}, LoadCase{" Bis Tastendruck", -1, {}},
                      LoadCase{" \tSonst", -1, {}}, LoadCase{" EndeWenn", -1, {}}, LoadCase{"PROGRAMM", -1, {}},
                      LoadCase{"ENDE.", -1, {}}, LoadCase{"", -1, {}}));

}  // namespace
}  // namespace movrant::editor
