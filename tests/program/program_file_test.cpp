// Program files: the exact bytes written, the one reading procedure, and the
// files it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "program/interpreter_state.h"
#include "program/program_file.h"
#include "program/vector_program_list.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The exact header RenderProgramFile writes in front of the program lines. Every line, the
// header's included, ends in CR LF.
const std::string kHeader =
    "[Tuvo]\r\nDatei=\r\nDatum=\r\nKlasse=\r\nInfo=\r\nDelay=0\r\nVersion=1.00\r\nAutor=Ostrell\r\nLine=10\r\n";

// Binary mode keeps CR LF bytes as written, so comparisons are byte for byte.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fixture files live under MOVRANT_TEST_DATA/program. An empty name gives that folder itself, used
// below as a path that cannot be read as a file.
fs::path DataFile(const char* name) { return fs::path(MOVRANT_TEST_DATA) / "program" / name; }

// A scratch folder in the system temp folder, created on construction and removed with all its
// contents on destruction. The process id in its name keeps two test processes running at once
// apart.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("movrant_program_file_" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

TEST(ProgramFileTest, WriterProducesHeaderAndEveryLineWithCrLf) {
    const Lines lines{"PROGRAMM", " Ausg\xE4nge = OIOI", " Wiederhole", " \tWarte 2.5 Sekunden", " Bis Tastendruck",
                      "ENDE."};
    EXPECT_EQ(RenderProgramFile(lines), kHeader +
                                            "PROGRAMM\r\n Ausg\xE4nge = OIOI\r\n Wiederhole\r\n \tWarte 2.5 "
                                            "Sekunden\r\n Bis Tastendruck\r\nENDE.\r\n");
}

// Saving and opening again gives the identical list, and saving that list
// gives the identical bytes: blanks, tabs, 8-bit characters and lines after
// "ENDE." included.
TEST(ProgramFileTest, RoundTripIsByteForByte) {
    // The cases cover trailing blanks, empty and blank-only lines, 8-bit bytes and lines after
    // "ENDE.". They also cover a program without "ENDE." and extra "PROGRAMM" lines after the
    // first.
    const Lines programs[] = {
        {"PROGRAMM", "ENDE."},
        {"PROGRAMM", " Schreibe Gr\xFC\xDF" "e \x80 \xFF", " \t\tZahl + 1  ", "", " ", "ENDE.", " Zahl = 1"},
        {"PROGRAMM"},
        {"PROGRAMM", " PROGRAMM", "PROGRAMM", "ENDE."},
    };
    TempDir dir;
    for (const Lines& lines : programs) {
        // Each list goes three ways: rendered then parsed, parsed then rendered again, and written
        // to disk then read back.
        const std::string bytes = RenderProgramFile(lines);
        const ProgramFileContent parsed = ParseProgramFile(bytes);
        ASSERT_EQ(parsed.status, ProgramFileStatus::kTaken);
        EXPECT_EQ(parsed.lines.ToVector(), lines);
        EXPECT_EQ(RenderProgramFile(parsed.lines.ToVector()), bytes);

        ASSERT_TRUE(WriteProgramFile((dir / "p.mvr").string(), lines));
        EXPECT_EQ(ReadBytes(dir / "p.mvr"), bytes);
        EXPECT_EQ(ReadProgramFile((dir / "p.mvr").string()).lines.ToVector(), lines);
    }
}

struct LineBreakCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

std::ostream& operator<<(std::ostream& out, const LineBreakCase& c) { return out << '"' << c.name << '"'; }

class LineBreakTest : public ::testing::TestWithParam<LineBreakCase> {};

// A line ends at CR LF, a lone LF or a lone CR. LF followed by CR counts as two breaks and yields
// one empty line, and a last line without a break is still kept.
TEST_P(LineBreakTest, EveryLineBreakFormEndsALine) {
    const ProgramFileContent parsed = ParseProgramFile(GetParam().bytes);
    ASSERT_EQ(parsed.status, ProgramFileStatus::kTaken);
    EXPECT_EQ(parsed.lines.ToVector(), GetParam().lines);
}

// OtherControlsStay passes explicit lengths to the std::string constructors because the text holds
// a NUL, where a plain C string would stop. Its "[Tu]" first line is also enough to be taken.
INSTANTIATE_TEST_SUITE_P(
    Forms, LineBreakTest,
    ::testing::Values(LineBreakCase{"CrLf", "[Tuvo]\r\nPROGRAMM\r\n a\r\nENDE.\r\n", {"PROGRAMM", " a", "ENDE."}},
                      LineBreakCase{"Lf", "[Tuvo]\nPROGRAMM\n a\nENDE.\n", {"PROGRAMM", " a", "ENDE."}},
                      LineBreakCase{"Cr", "[Tuvo]\rPROGRAMM\r a\rENDE.\r", {"PROGRAMM", " a", "ENDE."}},
                      LineBreakCase{"NoBreakAtEnd", "[Tuvo]\r\nPROGRAMM\r\nENDE.", {"PROGRAMM", "ENDE."}},
                      LineBreakCase{"EmptyLines", "[Tuvo]\nPROGRAMM\r\n\r\n\n\rENDE.\n", {"PROGRAMM", "", "", "", "ENDE."}},
                      LineBreakCase{"LfCrIsTwoBreaks", "[Tuvo]\nPROGRAMM\n\rENDE.", {"PROGRAMM", "", "ENDE."}},
                      LineBreakCase{"OtherControlsStay", std::string("[Tu]\nPROGRAMM\n\x01\x00\x0B\x0C\t", 19),
                                    {"PROGRAMM", std::string("\x01\x00\x0B\x0C\t", 5)}}),
    [](const ::testing::TestParamInfo<LineBreakCase>& row) { return std::string(row.param.name); });

struct RefusalCase {
    const char* name;
    std::string bytes;
    ProgramFileStatus status;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << '"' << c.name << '"'; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// LoadProgramFile must report the same status as ParseProgramFile. On refusal it must leave the
// list, its current line and the interpreter's run position as they were.
TEST_P(RefusalTest, RefusesAndKeepsTheProgramInHand) {
    EXPECT_EQ(ParseProgramFile(GetParam().bytes).status, GetParam().status);

    TempDir dir;
    {
        std::ofstream out(dir / "refused.mvr", std::ios::binary);
        out << GetParam().bytes;
    }
    VectorProgramList program({"PROGRAMM", " Zahl = 1", "ENDE."});
    program.SetCurrentLine(1);
    // Interp() is shared by all tests in the process, so the run position set here is put back to
    // 0 at the end.
    ResetRunPosition(2);
    EXPECT_EQ(LoadProgramFile((dir / "refused.mvr").string(), program), GetParam().status);
    EXPECT_EQ(program.Lines(), (Lines{"PROGRAMM", " Zahl = 1", "ENDE."}));
    EXPECT_EQ(program.CurrentLine(), 1);
    EXPECT_EQ(Interp().CurrentLine, 2);
    ResetRunPosition(0);
}

// The first line must begin exactly with "[Tu", so lower case, a leading blank, a byte-order mark
// and the shorter "[T" are refused. A "PROGRAMM" line must follow that matches exactly, with no
// blanks around it and no other case. OneLineTooMany holds "PROGRAMM", kMaxProgramLines - 1 empty
// lines and "ENDE.", one line over the limit.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusalTest,
    ::testing::Values(RefusalCase{"Empty", "", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"LowerCase", "[tuvo]\r\nPROGRAMM\r\n", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"NoBracket", "Tuvo\r\nPROGRAMM\r\n", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"LeadingBlank", " [Tuvo]\r\nPROGRAMM\r\n", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"ShortFirstLine", "[T\r\nPROGRAMM\r\n", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"Utf8Bom", "\xEF\xBB\xBF[Tuvo]\r\nPROGRAMM\r\n", ProgramFileStatus::kNotAProgram},
                      RefusalCase{"HeaderOnly", "[Tuvo]", ProgramFileStatus::kNoProgramLine},
                      RefusalCase{"OnlyLookalikes", "[Tuvo]\r\n PROGRAMM\r\nProgramm\r\nPROGRAMM \r\nENDE.\r\n",
                                  ProgramFileStatus::kNoProgramLine},
                      RefusalCase{"OneLineTooMany",
                                  "[Tuvo]\nPROGRAMM\n" + std::string(kMaxProgramLines - 1, '\n') + "ENDE.",
                                  ProgramFileStatus::kTooLarge},
                      RefusalCase{"OneByteTooMany",
                                  "[Tuvo]\nPROGRAMM\n" + std::string(kMaxProgramFileBytes - 15, 'x') + "ENDE.",
                                  ProgramFileStatus::kTooLarge}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

// Lines in front of "PROGRAMM" are dropped, so they do not count; the limit
// itself is taken.
TEST(ProgramFileTest, TheLimitsThemselvesAreTaken) {
    // Lines before "PROGRAMM" are dropped, so "[Tuvo]" and "Klasse=" do not count. "PROGRAMM",
    // kMaxProgramLines - 2 empty lines and "ENDE." make exactly kMaxProgramLines, and the file is
    // taken.
    const std::string header = "[Tuvo]\nKlasse=\nPROGRAMM\n";
    const std::string lines = "[Tuvo]\nKlasse=\nPROGRAMM\n" + std::string(kMaxProgramLines - 2, '\n') + "ENDE.";
    EXPECT_EQ(ParseProgramFile(lines).lines.Count(), kMaxProgramLines);
    // The byte limit counts the whole file, header included. 24 header bytes, kMaxProgramFileBytes
    // - 29 x's and the 5 bytes of "ENDE." make exactly the limit. The x's and "ENDE." form one
    // line after "PROGRAMM".
    std::string bytes = header + std::string(kMaxProgramFileBytes - header.size() - 5, 'x') + "ENDE.";
    ASSERT_EQ(bytes.size(), kMaxProgramFileBytes);
    EXPECT_EQ(ParseProgramFile(bytes).lines.Count(), 2u);
}

// A missing file gives kCannotRead, puts a system text in error and leaves the list untouched. A
// folder is refused the same way.
TEST(ProgramFileTest, FixtureFilesAreRefusedForTheirReason) {
    EXPECT_EQ(ReadProgramFile(DataFile("no_program_line.mvr").string()).status, ProgramFileStatus::kNoProgramLine);
    EXPECT_EQ(ReadProgramFile(DataFile("not_a_program.txt").string()).status, ProgramFileStatus::kNotAProgram);
    VectorProgramList program({"PROGRAMM", "ENDE."});
    std::string error;
    EXPECT_EQ(LoadProgramFile(DataFile("does_not_exist.mvr").string(), program, &error),
              ProgramFileStatus::kCannotRead);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(program.Lines(), (Lines{"PROGRAMM", "ENDE."}));
    EXPECT_EQ(ReadProgramFile(DataFile("").string()).status, ProgramFileStatus::kCannotRead);  // a folder
}

// Another header, keys and look-alike lines in front of "PROGRAMM", mixed line
// breaks, a line after "ENDE." and no break at the end.
TEST(ProgramFileTest, SiblingFileLoadsFromItsProgramLine) {
    // A taken file replaces the list and moves everything to its first line. The list's current
    // and selected row become 0, and so do the interpreter's run and marked lines, despite the run
    // position of 1 set beforehand.
    VectorProgramList program({"PROGRAMM", "ENDE."});
    ResetRunPosition(1);
    ASSERT_EQ(LoadProgramFile(DataFile("sibling_header.tvo").string(), program), ProgramFileStatus::kTaken);
    EXPECT_EQ(program.Lines(), (Lines{"PROGRAMM", " Ausg\xE4nge = OOI", "\tWarte 1 Sekunden", " Schreibe Gr\xFCn",
                                      "ENDE.", " Zahl = 1"}));
    EXPECT_EQ(program.CurrentLine(), 0);
    EXPECT_TRUE(program.IsSelected(0));
    EXPECT_EQ(Interp().CurrentLine, 0);
    EXPECT_EQ(Interp().MarkedLine, 0);
}

// Writing into a folder that does not exist fails and fills the error text.
TEST(ProgramFileTest, WriteFailureReportsTheSystemText) {
    std::string error;
    EXPECT_FALSE(WriteProgramFile("/nonexistent-folder/p.mvr", {"PROGRAMM"}, &error));
    EXPECT_FALSE(error.empty());
}

// NewProgram leaves just "PROGRAMM" and "ENDE.", makes the "ENDE." row current with row 0
// unselected, and puts the run position back to 0.
TEST(ProgramFileTest, NewProgramIsProgramAndEndWithEndCurrent) {
    VectorProgramList program({"PROGRAMM", " Zahl = 1", "ENDE."});
    ResetRunPosition(2);
    NewProgram(program);
    EXPECT_EQ(program.Lines(), (Lines{"PROGRAMM", "ENDE."}));
    EXPECT_EQ(program.CurrentLine(), 1);
    EXPECT_FALSE(program.IsSelected(0));
    EXPECT_EQ(Interp().CurrentLine, 0);
}

}  // namespace
}  // namespace movrant
