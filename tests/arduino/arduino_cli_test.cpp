// movrant-cli against the emulated Uno mapped as COM1: the search finds it
// after the full probe order, "read" reports the levels set on its pins, a
// control program's outputs appear on its output pins, and another program's
// flood of bytes is gone once that one has closed the port.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "avrboard/avr_board.h"
#include "raw_host.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using movrant::avrboard::AvrBoard;
using movrant::test::CliResult;

int Expected8Bit(double volts) { return std::min(1023, static_cast<int>(std::floor(volts * 1024 / 5))) / 4; }

class CliWithUno : public ::testing::Test {
protected:
    explicit CliWithUno(double bootSeconds = 0)
        : board_(std::make_unique<AvrBoard>(MOVRANT_UNO_FIRMWARE, bootSeconds)) {}

    // "movrant-cli ARGS" with only COM1 mapped (to the Uno) and no USB boards.
    CliResult Cli(const std::vector<std::string>& args) {
        movrant::test::CliCall call;
        call.args = args;
        call.env = {{"LC_ALL", "C.UTF-8"},
                    {"MOVRANT_PORTS", "COM1=" + board_->DevicePath()},
                    {"MOVRANT_USB_DIR", (dir_.Path() / "no-usb").string()},
                    {"MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so"}};
        call.deadlineSeconds = 120;  // a command that never ends fails the test instead of hanging it
        return movrant::test::RunCli(MOVRANT_CLI, call, dir_.Path());
    }

    fs::path WriteProgram(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path path = dir_.Path() / name;
        std::ofstream file(path, std::ios::binary);
        file << "[Tuvo]\r\nDatei=\r\nDatum=\r\nKlasse=\r\nInfo=\r\nDelay=0\r\nVersion=1.00\r\nAutor=Ostrell\r\nLine=10\r\n";
        for (const std::string& line : lines) file << line << "\r\n";
        return path;
    }

    AvrBoard& Board() { return *board_; }

private:
    movrant::test::ScratchFolder dir_{"movrant_cli_uno"};
    std::unique_ptr<AvrBoard> board_;
};

TEST_F(CliWithUno, SearchFindsTheUnoOnComOne) {
    const CliResult r = Cli({"search", "--arduino-wait", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Hardware: CompuLab an Com 1.\n");
    EXPECT_EQ(r.err, "Teste jetzt: COM1:9600,N,8,1\n");
}

// Nobody closes the "Teste jetzt: " box on the command line: a real Uno,
// restarting as its port opens, gets two seconds before the query.
TEST_F(CliWithUno, WithoutTheOptionTheBoxWaitsTwoSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const CliResult r = Cli({"search"});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.out, "Hardware: CompuLab an Com 1.\n") << r.err;
    EXPECT_GE(elapsed, std::chrono::milliseconds(2000));
}

TEST_F(CliWithUno, SearchAsJsonNamesKindAndPort) {
    const CliResult r = Cli({"search", "--json", "--arduino-wait", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"DeviceKind\": 1, \"ComPort\": 1}\n");
}

TEST_F(CliWithUno, ReadGivesTheSwitchesAndVoltagesOnThePins) {
    const struct {
        int switches;
        double a, b;
    } rows[] = {{0x25, 2.5, 1.0}, {0x7F, 0.0, 5.0}, {0x00, 4.2, 0.7}};
    for (const auto& row : rows) {
        Board().SetSwitches(row.switches);
        Board().SetVoltage(0, row.a);
        Board().SetVoltage(1, row.b);
        const CliResult r = Cli({"read", "--board", "COM1", "--json", "--arduino-wait", "0"});
        const std::string a = std::to_string(Expected8Bit(row.a));
        const std::string b = std::to_string(Expected8Bit(row.b));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "{\"DeviceKind\": 1, \"Inputs\": " + std::to_string(row.switches) + ", \"Analog\": [" + a +
                             ", " + b + ", " + b + ", " + b + "]}\n")
            << r.err;
    }
}

// The switches copied to the LEDs, output 7 lit by potentiometer A, the
// control port switched on: all of it seen on the Uno's pins.
TEST_F(CliWithUno, AControlProgramDrivesTheOutputPins) {
    const fs::path program = WriteProgram("uno.mvr", {
        "PROGRAMM",
        " Ausg\xE4nge = Eing\xE4nge",
        " Wenn A-Eingang > 100 Dann",
        " \tAusgang 7 = I",
        " EndeWenn",
        " STEUERPORT = I",
        "ENDE.",
    });
    Board().SetSwitches(0x25);
    Board().SetVoltage(0, 2.5);  // reads 128
    const CliResult r = Cli({"run", program.string(), "--board", "search", "--arduino-wait", "0"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(Board().WaitForOutputs(0xA5, 2000)) << Board().Outputs() << "\n" << r.out << r.err;
    EXPECT_TRUE(Board().WaitForControlPort(1, 2000));
}

// Another program wrote 1 MiB without pause and closed the port. At 9600
// baud that is some 18 minutes of line; the next program's first question
// must not wait behind it.
TEST_F(CliWithUno, AfterAFloodAndCloseTheNextProgramIsAnsweredAtOnce) {
    {
        movrant::test::RawHost flooder(Board().DevicePath());
        ASSERT_TRUE(flooder.Flood(std::size_t{1} << 20));
    }
    Board().SetSwitches(0x25);
    const CliResult r = Cli({"read", "--board", "COM1", "--json", "--arduino-wait", "0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"DeviceKind\": 1, \"Inputs\": 37, \"Analog\": [0, 0, 0, 0]}\n") << r.err;
}

TEST_F(CliWithUno, ArduinoWaitRefusesWhatIsNoTime) {
    for (const char* value : {"-1", "zwei", "60001"}) {
        const CliResult r = Cli({"search", "--arduino-wait", value});
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_NE(r.err.find("Ungültige Wartezeit"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const CliResult missing = Cli({"search", "--arduino-wait"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("fehlender Wert für --arduino-wait"), std::string::npos) << missing.err;
}

// An Uno that restarts whenever its port opens, as a real one does: asked at
// once it is still in its bootloader; after the two seconds the command line
// waits at "Teste jetzt: " it answers.
class CliWithRestartingUno : public CliWithUno {
protected:
    CliWithRestartingUno() : CliWithUno(movrant::avrboard::kUnoBootSeconds) {}
};

TEST_F(CliWithRestartingUno, IsFoundOnlyAfterTheWaitAtTheBox) {
    const CliResult hasty = Cli({"search", "--arduino-wait", "0"});
    EXPECT_EQ(hasty.out, "Hardware: Keine, Simulation\n") << hasty.err;
    const CliResult patient = Cli({"search"});
    EXPECT_EQ(patient.out, "Hardware: CompuLab an Com 1.\n") << patient.err;
}

// The doctor replays the search's probes with the search's own wait for the
// Arduino's start, on every port and as --arduino-wait sets it: it finds the
// restarting Uno exactly when the search does.
TEST_F(CliWithRestartingUno, TheDoctorWaitsAsTheSearchDoes) {
    const CliResult hasty = Cli({"doctor", "--port", "COM1", "--arduino-wait", "0"});
    EXPECT_EQ(hasty.status, 1) << hasty.out << hasty.err;
    EXPECT_NE(hasty.out.find("keine Karte antwortet"), std::string::npos) << hasty.out;
    const CliResult patient = Cli({"doctor", "--port", "COM1"});
    EXPECT_EQ(patient.status, 0) << patient.out << patient.err;
    EXPECT_NE(patient.out.find("Hardware: CompuLab an Com 1."), std::string::npos) << patient.out;
}

}  // namespace
