// The whole search end to end: USB boards before serial ones, lower COM
// numbers first, the probes' order on a port, Ctrl questions that skip a
// board, and the status text the window shows for what was found.
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "boardsim/pty_board.h"
#include "boardsim/usb_device_emulator.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/usb/usb_boards.h"
#include "hygro_emulator.h"

namespace movrant::hw {
namespace {

using boardsim::Board;
using boardsim::PtyBoard;

class Search : public test::HardwareTest {};

// Only COM2 is mapped, so every row exercises the failure on COM1 first. The C-Control text has no
// space before the number, unlike the others.
TEST_F(Search, FindsEveryBoardWithItsStatusTextAndPort) {
    const struct {
        Board board;
        DeviceKind kind;
        const char* status;
    } rows[] = {
        {Board::CompuLab, kCompuLab, "Hardware: CompuLab an Com 2."},
        {Board::Arduino, kCompuLab, "Hardware: CompuLab an Com 2."},
        {Board::Sios, kSios, "Hardware: SIOS an Com 2."},
        {Board::CControl, kCControl, "Hardware: C-Control an Com2."},
        {Board::Dl410, kDl410, "Hardware: Zelle/DL410 an Com 2."},
        {Board::Zelle, kDl410, "Hardware: Zelle/DL410 an Com 2."},
        {Board::RsBox, kRsBox, "Hardware: RSBOX an Com 2."},
        {Board::Camface, kCamface, "Hardware: Camface an Com 2."},
        {Board::Mbad210, kMbad210, "Hardware: MBAD210 an Com 2."},
    };
    for (const auto& row : rows) {
        PtyBoard board(row.board);
        MapPorts({{2, board.DevicePath()}});  // COM1 unmapped: fails at once
        EXPECT_EQ(SearchHardware(), row.kind) << boardsim::InfoOf(row.board).name;
        EXPECT_EQ(CurrentComPort(), 2);
        EXPECT_EQ(SearchStatusText(CurrentDeviceKind()), row.status);
    }
}

// The silent COM1 gets the single "Teste jetzt" box. COM2 is unmapped, and the search goes on to
// the SIOS on COM3.
TEST_F(Search, ASiosOnCom3AfterAnEmptyCom1) {
    PtyBoard nothing(Board::Sios);
    nothing.SetFault(boardsim::Fault::Silence);
    PtyBoard sios(Board::Sios);
    MapPorts({{1, nothing.DevicePath()}, {3, sios.DevicePath()}});
    EXPECT_EQ(SearchHardware(), kSios);
    EXPECT_EQ(CurrentComPort(), 3);
    EXPECT_EQ(ui.informed, std::vector<std::string>{"Teste jetzt: COM1:9600,N,8,1"});
}

// On COM2, No to the DL410 question leads on to the Zelle question. Refusing all three leaves no
// handle and port 0.
TEST_F(Search, NoToEveryBoxEndsWithNothingAndNoPortOpen) {
    PtyBoard sios(Board::Sios);
    PtyBoard dl410(Board::Dl410);
    MapPorts({{1, sios.DevicePath()}, {2, dl410.DevicePath()}});
    ui.ctrl = true;
    ui.answers = {{"SIOS an COM1", false}, {"DL410 (Zelle) an COM2", false}, {"Zelle an COM2", false}};
    EXPECT_EQ(SearchHardware(), kSimulation);
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"SIOS an COM1", "DL410 (Zelle) an COM2", "Zelle an COM2"}));
    EXPECT_EQ(Hw().ComHandle, nullptr);
    EXPECT_EQ(CurrentComPort(), 0);
    EXPECT_EQ(SearchStatusText(CurrentDeviceKind()), "Hardware: Keine, Simulation");
}

// No to the SIOS moves the search on to COM2. The last question asked is the one that was answered
// Yes.
TEST_F(Search, NoToOneBoardTakesALaterOne) {
    PtyBoard sios(Board::Sios);
    PtyBoard dl410(Board::Dl410);
    MapPorts({{1, sios.DevicePath()}, {2, dl410.DevicePath()}});
    ui.ctrl = true;
    ui.answers = {{"SIOS an COM1", false}};
    EXPECT_EQ(SearchHardware(), kDl410);
    EXPECT_EQ(CurrentComPort(), 2);
    EXPECT_EQ(ui.asked.back(), "DL410 (Zelle) an COM2");
}

// With nothing found, the USB scan ends at device number 254 and leaves that name behind. No box
// appears.
TEST_F(Search, NothingAnywhere) {
    EXPECT_EQ(SearchHardware(), kSimulation);
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_254");  // the scan's last try
    EXPECT_TRUE(ui.informed.empty());
}

// The USB board is found before the serial search starts, so the SIOS hears nothing. The emulator
// sees a single set-up request.
TEST_F(Search, AUsbBoardComesBeforeAnySerialOne) {
    boardsim::CompuLabUsbEmulator usb(UsbFolder(), 0);
    PtyBoard sios(Board::Sios);
    MapPorts({{1, sios.DevicePath()}});
    EXPECT_EQ(SearchHardware(), kCompuLabUsb);
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_0");
    EXPECT_EQ(SearchStatusText(kCompuLabUsb), "Hardware: CompuLab USB#0");
    EXPECT_EQ(CurrentComPort(), 0);
    EXPECT_TRUE(sios.Received().empty());
    const std::vector<boardsim::UsbRequest> requests = usb.Requests();
    ASSERT_EQ(requests.size(), 1u);  // the set-up, and nothing else
    EXPECT_EQ(requests[0].code, 4u);
    EXPECT_EQ(requests[0].input, (UsbInput{23, 52, 128, 0}));
}

// No to device 0 makes the scan go on to device 3, which is taken even though it refuses its
// set-up.
TEST_F(Search, NoToOneUsbDeviceScansOnAndARefusedSetUpStillTakesTheBoard) {
    boardsim::CompuLabUsbEmulator first(UsbFolder(), 0);
    boardsim::CompuLabUsbEmulator second(UsbFolder(), 3);
    second.RefuseSetup(true);
    ui.ctrl = true;
    ui.answers = {{"CompuLAB-USB#0", false}};
    EXPECT_EQ(SearchHardware(), kCompuLabUsb);
    EXPECT_EQ(ui.asked, (std::vector<std::string>{"CompuLAB-USB#0", "CompuLAB-USB#3"}));
    EXPECT_EQ(CurrentDeviceKind(), kCompuLabUsb);
    EXPECT_EQ(UsbDeviceNumberText(), "3");
}

// After the scan finds no CompuLab device up to 254, the card from the vendor library is taken and
// enabled. Answering No to its question makes SearchUsb return -1.
TEST_F(Search, TheHumidityCardAfterAFruitlessScan) {
    test::HygroEmulator card;
    UseVendorLibrary(card.Path());
    EXPECT_EQ(SearchHardware(), kHygroCard);
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_254");
    EXPECT_EQ(SearchStatusText(kHygroCard), "Hardware: Hygro-Karte USB.");
    EXPECT_TRUE(card.Enabled());

    ui.ctrl = true;
    ui.answers = {{"Hygro-Karte-USB", false}};
    EXPECT_EQ(SearchUsb(), -1);
}

// While a board is in force, the search returns it without connecting to the USB device. Only
// after CloseHardware is the USB board found.
TEST_F(Search, ABoardInForceSkipsTheUsbScanAndIsFoundAgain) {
    PtyBoard sios(Board::Sios);
    MapPorts({{1, sios.DevicePath()}});
    ASSERT_EQ(SearchHardware(), kSios);
    boardsim::CompuLabUsbEmulator usb(UsbFolder(), 0);
    EXPECT_EQ(SearchHardware(), kSios);
    EXPECT_EQ(usb.Connections(), 0);
    CloseHardware();
    EXPECT_EQ(SearchHardware(), kCompuLabUsb);
}

// The simulated SIOS reads 100 on analog 1. Once it falls silent, the next read returns -1.
TEST_F(Search, ABoardThatGoesSilentFailsItsNextRead) {
    PtyBoard sios(Board::Sios);
    MapPorts({{1, sios.DevicePath()}});
    ASSERT_EQ(SearchHardware(), kSios);
    EXPECT_EQ(ReadAnalog(1), 100);
    sios.SetFault(boardsim::Fault::Silence);
    EXPECT_EQ(ReadInputs(), -1);
}

}  // namespace
}  // namespace movrant::hw
