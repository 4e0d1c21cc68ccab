/*
 * Checks reading definition files from disk. It covers the header and marks, how the mark count
 * moves both tables, code page handling of the header, rounding and odd table lines. It also
 * checks that each refusal leaves the caller's record untouched, and covers open errors,
 * line-break forms and the shipped examples.
 */
#include "definitions/definition_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "definition_test_files.h"

namespace movrant {
namespace {

using test::DefinitionFixture;

// A record that no file produces, to see whether a refusal touched it.
SensorDefinition Sentinel() {
    // Every field set here differs from a fresh record, so comparing against a second Sentinel
    // catches any partial write.
    SensorDefinition d{};
    d.FileName.Assign("vorher.def");
    d.Unit.Assign("alt");
    d.MarkCount = 7;
    d.ValueTable.fill(-42.0);
    d.PositionTable.fill(4242);
    return d;
}

// Reads a fixture into a zeroed record. A failed load reports the reader's message, and the test
// goes on with what is there.
SensorDefinition Load(const std::string& fixture) {
    SensorDefinition d{};
    const DefinitionReadResult result = ReadDefinitionFile(DefinitionFixture(fixture), d);
    EXPECT_TRUE(result.Loaded()) << fixture << ": " << result.message;
    return d;
}

TEST(ReadDefinitionFile, NoMarksPutsTheTablesAtLines10And268) {
    const SensorDefinition d = Load("no_marks.def");
    EXPECT_EQ(d.FileName.View(), "no_marks.def");
    EXPECT_EQ(d.SensorName.View(), "Ohne Marken");
    EXPECT_EQ(d.Quantity.View(), "Spannung");
    EXPECT_EQ(d.Unit.View(), "V");
    EXPECT_EQ(d.MarkCount, 0);
    for (int r = 0; r < kTableSize; ++r) {
        // The fixture's value row r holds r + 0.5, and its position row holds r thousandths.
        ASSERT_DOUBLE_EQ(d.ValueTable[r], r + 0.5) << r;
        ASSERT_EQ(d.PositionTable[r], r) << r;
    }
}

// Each mark line moves both tables down by one line: with three marks, 10 becomes 13 and 268
// becomes 271.
TEST(ReadDefinitionFile, ThreeMarksMoveTheTablesToLines13And271) {
    const SensorDefinition d = Load("three_marks.def");
    ASSERT_EQ(d.MarkCount, 3);
    EXPECT_DOUBLE_EQ(d.MarkPositions[0], 0.25);
    EXPECT_EQ(d.MarkLabels[0].View(), "25,5");  // the decimal point becomes a comma
    EXPECT_DOUBLE_EQ(d.MarkPositions[1], 0.5);
    EXPECT_TRUE(d.MarkLabels[1].Empty());       // a position only: a short, unlabelled mark
    EXPECT_DOUBLE_EQ(d.MarkPositions[2], 1.0);
    EXPECT_EQ(d.MarkLabels[2].View(), "Ende der Skala und m");  // columns 20 to 39
    for (int r = 0; r < kTableSize; ++r) {
        ASSERT_DOUBLE_EQ(d.ValueTable[r], 2.0 * r) << r;
        ASSERT_EQ(d.PositionTable[r], 255 - r) << r;
    }
}

TEST(ReadDefinitionFile, AShortFileReadsZeroForEveryMissingEntry) {
    const SensorDefinition d = Load("short.def");
    for (int r = 0; r < kTableSize; ++r) {
        // The file ends after 100 values. Lines past the end read as empty and parse as 0, so the
        // remaining values and every position are 0.
        ASSERT_DOUBLE_EQ(d.ValueTable[r], r < 100 ? r + 1.0 : 0.0) << r;
        ASSERT_EQ(d.PositionTable[r], 0) << r;
    }
}

TEST(ReadDefinitionFile, HeaderLinesComeFromTheDosCodePageLabelsDoNot) {
    const SensorDefinition d = Load("dos_header.def");
    // The header is converted from code page 850 to Windows-1252, while the label bytes already in
    // Windows-1252 form are kept as written.
    EXPECT_EQ(d.SensorName.View(), "K\xFChlwasser-F\xFChler");
    EXPECT_EQ(d.Quantity.View(), "Temperatur  ");  // spaces are kept
    EXPECT_EQ(d.Unit.View(), "\xB0" "C");
    ASSERT_EQ(d.MarkCount, 1);
    EXPECT_EQ(d.MarkLabels[0].View(), "20\xB0");
}

TEST(ReadDefinitionFile, PositionTiesGoToTheEvenThousandth) {
    const SensorDefinition d = Load("tie_rounding.def");
    // The same half-to-even ties as the number parser tests, read here through a whole file.
    const std::int32_t expected[] = {0, 2, 2, 0, -2, 502, 2, 1000, -1500};
    for (std::size_t r = 0; r < std::size(expected); ++r) EXPECT_EQ(d.PositionTable[r], expected[r]) << r;
}

TEST(ReadDefinitionFile, OddTableLinesDoNotFailTheLoad) {
    const SensorDefinition d = Load("table_oddities.def");
    // "1.5   ", "abc", "  -2.25", "3,5", "", "1e2", "4.5" + comment beyond column 19,
    // 20 digits (columns 1 to 19 count), "1e999", "-", "7.", ".5".
    const double expected[] = {1.5, 0, -2.25, 0, 0, 100, 4.5, 1234567890123456789.0, 0, 0, 7, 0.5};
    for (std::size_t r = 0; r < std::size(expected); ++r) EXPECT_DOUBLE_EQ(d.ValueTable[r], expected[r]) << r;
}

struct RefusalCase {
    const char* fixture;
    DefinitionReadStatus status;
    const char* message;  // Windows-1252
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.fixture; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

// A refusal must report the expected status and message and leave every field of the record as it
// was.
TEST_P(Refusals, LeaveTheCallersRecordAlone) {
    SensorDefinition d = Sentinel();
    const DefinitionReadResult result = ReadDefinitionFile(DefinitionFixture(GetParam().fixture), d);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_EQ(d, Sentinel());
}

INSTANTIATE_TEST_SUITE_P(
    ReadDefinitionFile, Refusals,
    testing::Values(
        RefusalCase{"missing_sensor.def", DefinitionReadStatus::kNotADefinition, ""},
        RefusalCase{"spaces_mark.def", DefinitionReadStatus::kNotANumber,
                    "'                   ' ist kein g\xFCltiger Gleitkommawert"},
        RefusalCase{"too_many_marks.def", DefinitionReadStatus::kTooManyMarks,
                    "Die Definitionsdatei \"too_many_marks.def\" hat mehr als 50 Skalenmarken; "
                    "h\xF6" "chstens 50 sind m\xF6glich."}));

TEST(ReadDefinitionFile, TheConversionMessageShowsTheFieldAfterTheCommaReplacement) {
    const std::string path = testing::TempDir() + "bad_mark.def";
    test::WriteBytes(path, "Sensor:\r\n\r\n\r\n\r\n\r\n\r\n\r\n0.5x.5             Label\r\n\r\n");
    SensorDefinition d = Sentinel();
    const DefinitionReadResult result = ReadDefinitionFile(path, d);
    EXPECT_EQ(result.status, DefinitionReadStatus::kNotANumber);
    EXPECT_EQ(result.message, "'0,5x,5             ' ist kein g\xFCltiger Gleitkommawert");
    EXPECT_EQ(d, Sentinel());
}

TEST(ReadDefinitionFile, FiftyMarksAreTheMost) {
    std::string text = "Sensor:\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    for (int k = 0; k < kMaxMarks; ++k) text += std::to_string(k) + "\r\n";
    text += "\r\nWerte\r\n3.25\r\n";
    SensorDefinition d{};
    ASSERT_TRUE(ParseDefinition(DefinitionLines::FromText(text), "x.def", d).Loaded());
    EXPECT_EQ(d.MarkCount, kMaxMarks);
    EXPECT_DOUBLE_EQ(d.MarkPositions[kMaxMarks - 1], kMaxMarks - 1);
    EXPECT_DOUBLE_EQ(d.ValueTable[0], 3.25);
}

TEST(ReadDefinitionFile, UnopenableFilesGiveTheSystemsReason) {
    const std::string missing = testing::TempDir() + "gibt_es_nicht.def";
    const std::string folder = testing::TempDir();
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{missing, std::strerror(ENOENT)}, {folder, std::strerror(EISDIR)}};
    for (const auto& c : cases) {
        SensorDefinition d = Sentinel();
        const DefinitionReadResult result = ReadDefinitionFile(c.path, d);
        EXPECT_EQ(result.status, DefinitionReadStatus::kCannotOpen) << c.path;
        EXPECT_EQ(result.message, "Die Datei \"" + c.path + "\" kann nicht ge\xF6" "ffnet werden: " + c.reason);
        EXPECT_EQ(d, Sentinel());
    }
}

TEST(ReadDefinitionFile, EveryLineBreakFormGivesTheSameRecord) {
    const std::string crlf = test::FileBytes(DefinitionFixture("three_marks.def"));
    const SensorDefinition reference = Load("three_marks.def");
    // Replaces every CR LF pair with the given break form; the ++i skips the LF.
    auto replaced = [&](const std::string& by) {
        std::string out;
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") == 0) {
                out += by;
                ++i;
            } else {
                out += crlf[i];
            }
        }
        return out;
    };
    for (const char* breakForm : {"\n", "\r"}) {
        // The copy keeps the fixture's name, because FileName is part of the record compared
        // against the reference.
        const std::string path = testing::TempDir() + "three_marks.def";
        test::WriteBytes(path, replaced(breakForm));
        SensorDefinition d{};
        ASSERT_TRUE(ReadDefinitionFile(path, d).Loaded());
        EXPECT_EQ(d, reference) << (breakForm[0] == '\n' ? "LF" : "CR");
    }
}

TEST(ReadDefinitionFile, TheExamplesLoad) {
    const struct {
        const char* file;
        const char* unit;
        int marks;
    } examples[] = {{"NTC-Temperatur.def", "\xB0" "C", 13},
                    {"Lichtsensor-LDR.def", "lx", 13},
                    {"Spannungsteiler-10V.def", "V", 11},
                    {"Luftfeuchte.def", "%", 11}};
    for (const auto& e : examples) {
        SensorDefinition d{};
        const DefinitionReadResult result = ReadDefinitionFile(std::string(MOVRANT_SOURCE_DIR) + "/examples/" + e.file, d);
        ASSERT_TRUE(result.Loaded()) << e.file << ": " << result.message;
        EXPECT_EQ(d.Unit.View(), e.unit) << e.file;
        EXPECT_EQ(d.MarkCount, e.marks) << e.file;
        // Physical sense: the reading rises or falls with the raw value, never both.
        int rises = 0, falls = 0;
        for (int r = 1; r < kTableSize; ++r) {
            rises += d.ValueTable[r] > d.ValueTable[r - 1];
            falls += d.ValueTable[r] < d.ValueTable[r - 1];
        }
        EXPECT_TRUE(rises == 0 || falls == 0) << e.file;
        EXPECT_GT(rises + falls, 100) << e.file;
    }
}

}  // namespace
}  // namespace movrant
