// What the search puts on the line, call by call and millisecond by
// millisecond, against emulated and scripted devices, compared with the
// recording in tests/data/hardware/search_wire.txt. The probes are a table
// that the search and the connection doctor both walk; a change to how that
// table is walked must not change a single byte or pause on the line.
//
// After a deliberate change of the search's behaviour, write the recording
// anew with MOVRANT_WRITE_WIRE_RECORDING=1 and review its diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "board_test_support.h"
#include "boardsim/serial_board_model.h"
#include "common/text_codec.h"
#include "hardware/boards/hardware_search.h"
#include "wire_log.h"

namespace movrant::hw {
namespace {

using boardsim::Board;
using boardsim::SerialBoardModel;
using test::EmulatedDevice;

const std::string kRecording = std::string(MOVRANT_TEST_DATA) + "/hardware/search_wire.txt";

EmulatedDevice Emulated(Board board) {
    auto model = std::make_shared<SerialBoardModel>(board);
    return {[model](std::uint8_t byte, int baud) { return model->Receive(byte, baud); }};
}

// A device that answers only the given bytes at the given speed.
EmulatedDevice Scripted(int baud, std::map<int, std::vector<std::uint8_t>> answers) {
    return {[baud, answers](std::uint8_t byte, int hostBaud) {
        const auto it = answers.find(byte);
        return hostBaud == baud && it != answers.end() ? it->second : std::vector<std::uint8_t>{};
    }};
}

class SearchOnTheWire : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        test::InstallLoggedBackend(log, devices);
        ui.whileInformed = [this] { log.Add("box \"" + Win1252ToUtf8(ui.informed.back()) + "\""); };
        ui.whileAsked = [this] { log.Add("ask \"" + Win1252ToUtf8(ui.asked.back()) + "\""); };
    }

    // One search over `ports` (COM number to device); the result closes the
    // scene, and the next one starts from nothing.
    void Scene(const std::string& title, const std::map<int, std::string>& ports) {
        log.Heading(title);
        MapPorts(ports);
        const DeviceKind kind = SearchHardware();
        log.Add("result " + std::to_string(kind) + " on COM" + std::to_string(CurrentComPort()));
        CloseHardware();
        devices.clear();
        ui.ctrl = false;
        ui.answers.clear();
    }

    test::VirtualClock clock;
    ScopedClock clockInstalled{clock};
    test::WireLog log{clock};
    std::map<std::string, EmulatedDevice> devices;
};

TEST_F(SearchOnTheWire, EveryByteAndPauseAsRecorded) {
    for (const boardsim::BoardInfo& info : boardsim::AllBoards()) {
        devices["/emu/" + std::string(info.name)] = Emulated(info.board);
        Scene(std::string(info.name) + " on COM2, COM1 not mapped", {{2, "/emu/" + std::string(info.name)}});
    }

    devices["/emu/silent"] = EmulatedDevice{};
    devices["/emu/sios"] = Emulated(Board::Sios);
    Scene("a silent device on COM1, a SIOS on COM3", {{1, "/emu/silent"}, {3, "/emu/sios"}});

    devices["/emu/sios"] = Emulated(Board::Sios);
    devices["/emu/dl410"] = Emulated(Board::Dl410);
    ui.ctrl = true;
    ui.answers = {{"SIOS an COM1", false}};
    Scene("Ctrl held: No to the SIOS on COM1, Yes to the DL410 on COM2", {{1, "/emu/sios"}, {2, "/emu/dl410"}});

    devices["/emu/mbad210"] = Emulated(Board::Mbad210);
    ui.ctrl = true;
    Scene("Ctrl held: Yes to the MBAD210", {{1, "/emu/mbad210"}});

    devices["/emu/strange"] = Scripted(19200, {{1, {7}}, {211, {3}}});
    Scene("7 to the question 1 at 19200, then 3 to 211: an RSBOX", {{1, "/emu/strange"}});

    devices["/emu/compulab-rsbox"] = Scripted(19200, {{1, {205}}, {211, {5}}});
    ui.ctrl = true;
    ui.answers = {{"CompuLAB an COM1", false}};
    Scene("Ctrl held: No to the CompuLAB goes on to the RSBOX question", {{1, "/emu/compulab-rsbox"}});

    devices["/emu/no-38400"] = EmulatedDevice{{}, 38400};
    devices["/emu/arduino"] = Emulated(Board::Arduino);
    Scene("an adapter that cannot do 38400 baud on COM1, an Arduino on COM2",
          {{1, "/emu/no-38400"}, {2, "/emu/arduino"}});

    devices["/emu/chatty"] = Scripted(9600, {{0, {0x55}}, {12, {0x3F}}, {13, {0x3F}}, {1, {0x3F}}});
    Scene("a device that answers the zeros and every question wrongly", {{1, "/emu/chatty"}});

    if (const char* write = std::getenv("MOVRANT_WRITE_WIRE_RECORDING"); write && *write) {
        std::ofstream(kRecording, std::ios::binary) << log.Text();
        GTEST_SKIP() << "recording written to " << kRecording;
    }
    std::ifstream file(kRecording, std::ios::binary);
    ASSERT_TRUE(file) << kRecording;
    std::stringstream recorded;
    recorded << file.rdbuf();
    EXPECT_EQ(log.Text(), recorded.str());
}

}  // namespace
}  // namespace movrant::hw
