// Random lines and random files through the reader and the interpreter, with
// a fixed seed and a fixed amount of work: nothing may crash, read outside its
// tables or leave the register or the stacks outside their ranges. Meant to
// be run under the address and undefined-behaviour sanitizers as well.
#include <random>

#include "program/program_file.h"
#include "program_test_support.h"

namespace movrant::test {
namespace {

// Pieces real lines are made of, so random lines reach deep into the
// statement handlers instead of stopping at the keyword table.
const std::vector<std::string> kPieces = {
    " ", "\t", "Ausgang ", "Ausg\xE4nge = ", "A-AUSGANG ", "B-AUSGANG ", "STEUERPORT = ", "Zahl ", "Warte ",
    " Sekunden", "Uhr Start", "Uhr Stop", "Neues Blatt", "SignalTon", "Schreibe ", "Wiederhole", "Bis ", "Wenn ",
    " Dann", "Sonst", "EndeWenn", "ENDE.", "Tastendruck", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang",
    "Eing\xE4nge", "Eingang ", "Zeit", "Durchl\xE4ufe", "STARTTASTER", "Zufallswert", "=", "<", ">", "+", "-", "*",
    "/", "0", "1", "7", "8", "255", "-1", "2,5", "1e9", "-1e9", "$FFFFFFFF", "0x", "$", "99999999999", "OIOI",
    "XXXXXXXT", "IIIIIIIIIIIIIIIIIIII", "I", "O", "T", "X", "\xE4", "\xFF", "\x80", "\x01", "\r", "\n", "PROGRAMM"};

class Fuzzer {
public:
    explicit Fuzzer(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Line() {
        std::string line;
        switch (Below(6)) {
        case 0: {  // raw bytes, control characters included
            const int n = Below(40);
            for (int i = 0; i < n; ++i) line += static_cast<char>(Below(256));
            break;
        }
        case 1:  // a very long line
            line.assign(static_cast<std::size_t>(200 + Below(2000)), "IX9 ,\t"[Below(6)]);
            line.insert(0, Below(2) ? " Schreibe " : " Wenn Zahl = ");
            break;
        default: {
            const int n = 1 + Below(7);
            for (int i = 0; i < n; ++i) line += kPieces[static_cast<std::size_t>(Below(static_cast<int>(kPieces.size())))];
        }
        }
        return line;
    }

    std::vector<std::string> Program() {
        std::vector<std::string> lines{"PROGRAMM"};
        const int n = Below(30);
        for (int i = 0; i < n; ++i) lines.push_back(Line());
        if (Below(3)) lines.push_back("ENDE.");
        return lines;
    }

    std::string FileBytes() {
        std::string bytes = Below(4) ? "[Tu" : "";
        const int n = Below(20);
        for (int i = 0; i < n; ++i) {
            bytes += Below(5) == 0 ? "PROGRAMM" : Line();
            bytes += std::string_view("\r\n\r\n", 4).substr(static_cast<std::size_t>(Below(3)), 1 + Below(2));
        }
        return bytes;
    }

private:
    std::mt19937 random_;
};

class FuzzTest : public ProgramTest {
protected:
    void ExpectSaneState() {
        const InterpreterState& s = Interp();
        ASSERT_GE(s.NumberRegister, 0);
        ASSERT_LE(s.NumberRegister, 255);
        ASSERT_GE(s.LoopTop, -1);
        ASSERT_LT(s.LoopTop, InterpreterState::kMaxOpenLoops);
        ASSERT_GE(s.IfTop, 0);
        ASSERT_LE(s.IfTop, InterpreterState::kMaxOpenIfs);
        ASSERT_GE(board.outputs, 0);
        ASSERT_LE(board.outputs, 255);
    }
};

TEST_F(FuzzTest, ReaderTakesOrRefusesAndTakenFilesRoundTrip) {
    Fuzzer fuzz(20240611);
    for (int i = 0; i < 5000; ++i) {
        const std::string bytes = fuzz.FileBytes();
        const ProgramFileContent content = ParseProgramFile(bytes);
        if (content.status != ProgramFileStatus::kTaken) {
            ASSERT_TRUE(content.lines.Empty());
            continue;
        }
        const std::vector<std::string> lines = content.lines.ToVector();
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(lines[0], "PROGRAMM");
        for (const std::string& line : lines) ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
        ASSERT_EQ(ParseProgramFile(RenderProgramFile(lines)).lines, content.lines);
    }
}

TEST_F(FuzzTest, InterpreterSurvivesRandomPrograms) {
    Fuzzer fuzz(19700101);
    clock.SetAutoStep(250);  // waits end after a few polls
    for (int run = 0; run < 4000; ++run) {
        SetProgram(fuzz.Program());
        board.analog = {0, fuzz.Below(300) - 20, fuzz.Below(256), -1, 1023};
        board.inputs = fuzz.Below(3) ? fuzz.Below(256) : -1;
        board.startButton = fuzz.Below(2) * 128;
        board.outputs = fuzz.Below(256);
        ResetRunPosition(0);
        for (int step = 0; step < 400; ++step) {
            if (fuzz.Below(10) == 0) keys.KeyDown(fuzz.Below(256));
            const bool goesOn = ExecuteStep(context);
            ExpectSaneState();
            if (!goesOn) break;
        }
        // A list shortened under a paused run must not be read past its end.
        if (program.Count() > 1) {
            std::vector<std::string> shorter = program.Lines();
            shorter.resize(1);
            program.ReplaceLines(shorter);
            Interp().WaitLengthMs = 0;
            ExecuteStep(context);
        }
        Interp().WaitLengthMs = 0;
    }
}

}  // namespace
}  // namespace movrant::test
