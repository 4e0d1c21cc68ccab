// The two USB boards behind their stand-ins: the CompuLAB USB board's reply
// arithmetic and bridging of bad replies, its set-up and selection; the
// humidity card's inverted port byte and its error checks around a read.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "board_test_support.h"
#include "boardsim/usb_device_emulator.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/core/clock.h"
#include "hardware/usb/usb_boards.h"
#include "hygro_emulator.h"

namespace movrant::hw {
namespace {

using boardsim::CompuLabUsbEmulator;
using boardsim::UsbReply;

class CompuLabUsb : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        PutUsbDeviceNumber(0);
        Hw().DeviceKind = kCompuLabUsb;
    }
    ManualClock clock{0, 1};  // the set-up's 10 ms pauses pass at once
    ScopedClock guard{clock};
    CompuLabUsbEmulator board{UsbFolder(), 0};
};

TEST_F(CompuLabUsb, ValuesFromTheReplyBytes) {
    const struct {
        int aMain, bMain, fine;
        int a, b;
    } rows[] = {
        {255, 0, 15, 259, 0},  // the fine part lifts A past 255
        {0, 0, 255, 4, 4},     // 255 & 15 = 15 for A, 255 / 15 = 17 for B
        {100, 200, 0, 100, 200},
        {0, 255, 240, 0, 259},
    };
    for (const auto& row : rows) {
        board.SetReplyBytes(0, row.aMain, row.bMain, row.fine);
        EXPECT_EQ(ReadAnalog(1), row.a) << row.aMain << " " << row.fine;
        EXPECT_EQ(ReadAnalog(2), row.b) << row.bMain << " " << row.fine;
    }
}

TEST_F(CompuLabUsb, TenBadRepliesAreBridgedTheEleventhFailsAndTheCountRestarts) {
    // Before any good reply the bridged values are the program-start zeros.
    board.QueueReplies(UsbReply::Invalid, 12);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(ReadAnalog(1), 0) << i;
    EXPECT_EQ(ReadAnalog(1), -1);
    EXPECT_EQ(ReadAnalog(1), 0);  // the twelfth is bridged again

    board.SetReplyBytes(7, 120, 60, 0);
    EXPECT_EQ(ReadAnalog(2), 60);
    // Every kind of bad reply counts: invalid mark, refused request, no answer.
    board.QueueReplies(UsbReply::Invalid, 4);
    board.QueueReplies(UsbReply::Refused, 3);
    board.QueueReplies(UsbReply::NoAnswer, 4);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(ReadAnalog(1), 120) << i;
    }
    EXPECT_EQ(ReadAnalog(2), -1);
    EXPECT_EQ(Hw().UsbMissCount, 0);
}

TEST_F(CompuLabUsb, AGoodReplyAfterNineBadOnesResetsTheCount) {
    board.SetReplyBytes(5, 80, 90, 0);
    board.QueueReplies(UsbReply::Invalid, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ReadInputs(), 0);
    EXPECT_EQ(ReadInputs(), 5);
    board.QueueReplies(UsbReply::Invalid, 11);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(ReadInputs(), 5) << i;  // LastInputs
    EXPECT_EQ(ReadInputs(), -1);
}

TEST_F(CompuLabUsb, InputsCThreeAndFourStillExchangeAndCountButNeverFail) {
    board.SetReplyBytes(0, 10, 20, 0);
    EXPECT_EQ(ReadAnalog(3), 0);
    EXPECT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(Hw().LastAnalogA, 10);  // the exchange's values are kept for A and B
    board.QueueReplies(UsbReply::Invalid, 11);
    for (int i = 0; i < 10; ++i) ReadAnalog(1);
    EXPECT_EQ(Hw().UsbMissCount, 10);
    EXPECT_EQ(ReadAnalog(4), 0);  // the eleventh bad reply: counted, restarted, no failure
    EXPECT_EQ(Hw().UsbMissCount, 0);
    EXPECT_EQ(ReadAnalog(1), 10);
}

TEST_F(CompuLabUsb, EveryExchangeCarriesTheOutputByte) {
    WriteOutputs(300);
    EXPECT_EQ(LastOutputs(), 300);
    EXPECT_EQ(board.Outputs(), 44);
    board.ClearRequests();
    ReadInputs();
    ReadAnalog(2);
    const std::vector<boardsim::UsbRequest> requests = board.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const boardsim::UsbRequest& r : requests) {
        EXPECT_EQ(r.code, 8u);
        EXPECT_EQ(r.input, (UsbInput{6, 44, 0, 0}));
    }
}

TEST_F(CompuLabUsb, AMissingDeviceCountsAsABadReply) {
    PutUsbDeviceNumber(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ReadInputs(), 0);
    EXPECT_EQ(ReadInputs(), -1);
}

// A device whose server listens but never accepts: a board emulator stopped
// with Ctrl-Z, a bridge that hangs. Its backlog fills after the first
// opening, and every later opening waits for room.
class StalledUsbDevice : public test::HardwareTest {
protected:
    StalledUsbDevice() {
        listener_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = UsbFolder() + "/CompuLABusb_0";
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool listening = listener_ >= 0 &&
                               bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                               listen(listener_, 0) == 0;
        EXPECT_TRUE(listening) << path;
    }
    ~StalledUsbDevice() override {
        if (listener_ >= 0) close(listener_);
    }

private:
    int listener_ = -1;
};

// Every step of an exchange gives up within the stand-in's time-out, so the
// device counts as giving bad replies (bridged ten times, then a lost board)
// and the search goes on past it, where the window used to hang for good.
// The child is killed if anything blocks.
TEST_F(StalledUsbDevice, ExchangesAndTheSearchGiveUpInTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(15);
            for (int i = 0; i < 3; ++i) (void)UsbDeviceExists(0);
            PutUsbDeviceNumber(0);
            Hw().DeviceKind = kCompuLabUsb;
            for (int i = 1; i <= 10; ++i) {
                if (ReadInputs() != 0) _exit(2);
            }
            if (ReadInputs() != -1) _exit(3);
            Hw().DeviceKind = kSimulation;
            if (SearchHardware() != kSimulation) _exit(4);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CompuLabUsb, SetUpRequestAndItsRefusal) {
    InitDevice();
    ASSERT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(board.Requests()[0].code, 4u);
    EXPECT_EQ(board.Requests()[0].input, (UsbInput{23, 52, 128, 0}));
    EXPECT_EQ(CurrentDeviceKind(), kCompuLabUsb);

    board.RefuseSetup(true);
    UsbSetupCommand(1, 2);
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);

    Hw().DeviceKind = kCompuLabUsb;
    PutUsbDeviceNumber(9);  // nothing there: no request, the kind stays
    UsbSetupCommand(1, 2);
    EXPECT_EQ(CurrentDeviceKind(), kCompuLabUsb);
}

TEST_F(CompuLabUsb, DeviceNamesAndNumbers) {
    ResetHardwareState();
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_1");
    PutUsbDeviceNumber(12);
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_12");
    EXPECT_EQ(UsbDeviceNumberText(), "12");
    PutUsbDeviceNumber(1234);
    EXPECT_EQ(UsbDeviceNumberText(), "123");

    CompuLabUsbEmulator five(UsbFolder(), 5);
    EXPECT_TRUE(UsbDeviceExists(5));
    EXPECT_TRUE(UsbDeviceExists(0));
    EXPECT_FALSE(UsbDeviceExists(6));
    EXPECT_EQ(Hw().UsbDeviceName, "\\\\.\\CompuLABusb_1234");  // untouched by the check
}

TEST_F(CompuLabUsb, SelectingADevice) {
    Hw().DeviceKind = kSimulation;
    EXPECT_FALSE(SelectUsbDevice(5));
    EXPECT_EQ(UsbDeviceNumberText(), "5");  // the number stays even though device 5 is missing

    ui.ctrl = true;
    ui.answers = {{"CompuLAB-USB#0", false}};
    EXPECT_FALSE(SelectUsbDevice(0));
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);

    ui.answers.clear();
    EXPECT_TRUE(SelectUsbDevice(0));
    EXPECT_EQ(CurrentDeviceKind(), kCompuLabUsb);
    EXPECT_EQ(board.Requests().back().code, 4u);  // set up at once
}

class HygroCard : public test::HardwareTest {
protected:
    void SetUp() override {
        HardwareTest::SetUp();
        UseVendorLibrary(card.Path());
        Hw().DeviceKind = kHygroCard;
        ASSERT_TRUE(HygroCardOpens());
        card.ClearLog();
    }
    test::HygroEmulator card;
};

TEST_F(HygroCard, TheInputsAreThePortByteInverted) {
    const struct {
        int lastOutputs, port, inputs;
        const char* call;
    } rows[] = {
        {0, 255, 0, "PB_ReadByte(0,0)"},
        {0, 0x0F, 0xF0, "PB_ReadByte(0,0)"},
        {0x133, 0, 255, "PB_ReadByte(0,51)"},
    };
    for (const auto& row : rows) {
        card.ClearLog();
        card.SetPort(row.port);
        Hw().LastOutputs = row.lastOutputs;
        EXPECT_EQ(ReadInputs(), row.inputs) << row.port;
        EXPECT_EQ(card.CallLog(), row.call);
    }
}

TEST_F(HygroCard, OutputsGoThroughThePortRead) {
    WriteOutputs(0x1A5);
    EXPECT_EQ(card.Outputs(), 0xA5);
    EXPECT_EQ(LastOutputs(), 0x1A5);
    EXPECT_EQ(card.CallLog(), "PB_ReadByte(0,165)");
}

TEST_F(HygroCard, AnAnalogueReadAsksTheConverterBetweenTwoErrorChecks) {
    for (int i = 0; i < 5; ++i) card.SetAnalog(i, 9 + 11 * i);
    EXPECT_EQ(ReadAnalog(3), 42);  // byte 3; byte 0 is never used
    EXPECT_EQ(card.CallLog(), "GetDeviceError(0);I2C_WriteBlock(0,144,[68,0],2);I2C_ReadBlock(0,144,5);GetDeviceError(0)");
    EXPECT_EQ(ReadAnalog(1), 20);
    EXPECT_EQ(ReadAnalog(4), 53);
}

TEST_F(HygroCard, ErrorsBeforeOrAfterTheReadFailIt) {
    card.SetAnalog(1, 100);
    card.FailNextRead();
    EXPECT_EQ(ReadAnalog(1), -1);
    card.ClearLog();
    EXPECT_EQ(ReadAnalog(1), -1);  // the error stands until the next access succeeds
    EXPECT_EQ(card.CallLog(), "GetDeviceError(0)");
    ReadInputs();
    EXPECT_EQ(ReadAnalog(1), 100);

    card.SetPresent(false);
    EXPECT_EQ(ReadAnalog(2), -1);
    EXPECT_GE(ReadInputs(), 0);  // the digital read never fails
}

TEST_F(HygroCard, ChannelsOutsideOneToFourReadZeroWithoutACall) {
    for (int ch : {0, 5, -1}) EXPECT_EQ(ReadAnalog(ch), 0) << ch;
    EXPECT_EQ(card.CallLog(), "");
}

TEST_F(HygroCard, PresenceSetsUpTheBoardInForce) {
    EXPECT_TRUE(HygroCardPresent());
    EXPECT_TRUE(card.Enabled());
    EXPECT_EQ(card.CallLog(), "OpenDevice(0,EZUSB,0,0);GetDeviceError(0);SetDeviceEnabled(0,1)");

    card.ClearLog();
    Hw().DeviceKind = kSimulation;
    EXPECT_TRUE(HygroCardPresent());
    EXPECT_EQ(card.CallLog(), "OpenDevice(0,EZUSB,0,0);GetDeviceError(0)");
    card.SetPresent(false);
    EXPECT_FALSE(HygroCardPresent());
}

TEST_F(HygroCard, SelectingTheCard) {
    Hw().DeviceKind = kSimulation;
    ui.ctrl = true;
    ui.answers = {{"Hygro-Karte-USB", false}};
    EXPECT_FALSE(SelectHygroCard());
    EXPECT_EQ(CurrentDeviceKind(), kSimulation);
    ui.answers.clear();
    EXPECT_TRUE(SelectHygroCard());
    EXPECT_EQ(CurrentDeviceKind(), kHygroCard);
    EXPECT_TRUE(card.Enabled());
}

TEST_F(HygroCard, NoLibraryOrAnIncompleteOneMeansNoCard) {
    for (const char* library : {"/nonexistent/libusb8ioadd.so", "libm.so.6"}) {
        UseVendorLibrary(library);
        EXPECT_FALSE(HygroCardPresent()) << library;
        EXPECT_FALSE(SelectHygroCard()) << library;
        EXPECT_EQ(SearchUsb(), -1) << library;
        EXPECT_EQ(ReadAnalog(1), -1) << library;
        EXPECT_EQ(ReadInputs(), 0) << library;
    }
}

}  // namespace
}  // namespace movrant::hw
