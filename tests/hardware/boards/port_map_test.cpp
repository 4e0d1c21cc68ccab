// COM numbers, mode texts and the port map: what a user writes in
// MOVRANT_PORTS and what the boards' mode texts ask for.
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "common/shown_path.h"
#include "hardware/serial/mode_text.h"
#include "hardware/serial/port_map.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

// Matching is case-insensitive on the "COM" prefix and allows leading zeros ("CoM050" gives 50).
// No digits, trailing characters, a sign or another prefix all give no number.
TEST(ModeText, ComNumbers) {
    const struct {
        const char* name;
        std::optional<int> number;
    } rows[] = {
        {"COM3", 3}, {"com12", 12}, {"CoM050", 50}, {"COM", std::nullopt}, {"COMx", std::nullopt},
        {"COM3x", std::nullopt}, {"LPT1", std::nullopt}, {"COM-1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(ComNumberOf(row.name), row.number) << row.name;
}

TEST(ModeText, TheFourLineSettingsOfTheBoardsAndMalformedOnes) {
    const struct {
        const char* text;
        int baud, dataBits, stopBits;
    } good[] = {
        {"9600,N,8,1", 9600, 8, 1},
        {"9600,N,8,2", 9600, 8, 2},
        {"19200,N,8,2", 19200, 8, 2},
        {"38400,n,8,2", 38400, 8, 2},
    };
    for (const auto& row : good) {
        const std::optional<LineSettings> s = ParseLineSettings(row.text);
        ASSERT_TRUE(s) << row.text;
        EXPECT_EQ(s->baud, row.baud);
        EXPECT_EQ(s->parity, 'N');
        EXPECT_EQ(s->dataBits, row.dataBits);
        EXPECT_EQ(s->stopBits, row.stopBits);
    }
    // Each bad text breaks one rule: too few or too many fields, a parity other than N, 9 data
    // bits, 3 stop bits, a zero or non-numeric baud rate, or a two-letter parity.
    for (const char* bad : {"", "9600", "9600,N,8", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3", "0,N,8,1",
                            "fast,N,8,1", "9600,N,8,1,1", "9600,NN,8,1"}) {
        EXPECT_FALSE(ParseLineSettings(bad)) << bad;
    }
    // A mode text is the port name, a colon, then the settings. With no colon the settings part is
    // empty.
    EXPECT_EQ(PortNameOf("COM3:19200,N,8,2"), "COM3");
    EXPECT_EQ(SettingsOf("COM3:19200,N,8,2"), "19200,N,8,2");
    EXPECT_EQ(SettingsOf("COM3"), "");
}

TEST(PortMap, ParsesTheEnvironmentForm) {
    std::vector<std::string> problems;
    // Of the six pieces between semicolons, surrounding blanks are trimmed and the empty piece
    // between ";;" is skipped without a problem. LPT1, COM4 with no device and "junk" are the
    // three problems reported.
    const PortMap map = PortMap::Parse(" COM12=/dev/ttyUSB0 ; COM3=/dev/pts/7;;LPT1=/dev/lp0;COM4=;junk", &problems);
    ASSERT_EQ(map.Entries().size(), 2u);
    // The entries are sorted by number, although COM12 was written first.
    EXPECT_EQ(map.Entries()[0].number, 3);  // ascending
    EXPECT_EQ(map.DeviceOf(3), "/dev/pts/7");
    EXPECT_EQ(map.DeviceOf(12), "/dev/ttyUSB0");
    EXPECT_FALSE(map.DeviceOf(1));
    EXPECT_EQ(map.Origin(), PortMap::Source::Environment);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("LPT1=/dev/lp0"), std::string::npos);
    EXPECT_TRUE(PortMap::Parse("").Entries().empty());
}

// What a hurried user or a shell script puts into the variable: the map must
// hold only clean device paths, and every entry it leaves out is named.
TEST(PortMap, RepeatedNumbersAndStrayWhiteSpace) {
    // The first entry for a number wins. "com3" and "COM03" count as the same number, and even an
    // identical repeat is refused. A newline or CRLF separates entries just as ";" does.
    const struct {
        const char* text;
        std::map<int, std::string> devices;
        std::vector<std::string> refused;  // each named in one problem, in order
    } rows[] = {
        {"COM3=/dev/pts/7;com3=/dev/pts/8", {{3, "/dev/pts/7"}}, {"com3=/dev/pts/8"}},
        {"COM3=/dev/pts/7;COM03 = /dev/pts/9;COM3=/dev/pts/7", {{3, "/dev/pts/7"}}, {"COM03 = /dev/pts/9", "COM3=/dev/pts/7"}},
        {"COM3=/dev/pts/7\n", {{3, "/dev/pts/7"}}, {}},
        {"COM3=/dev/pts/7\r\nCOM4=/dev/pts/8\n", {{3, "/dev/pts/7"}, {4, "/dev/pts/8"}}, {}},
        {"\tCOM5 =\t/dev/ttyUSB0 \t;", {{5, "/dev/ttyUSB0"}}, {}},
        // A control character is refused, and shown escaped when named.
        {"COM6=/dev/tty\tUSB0;COM7=/dev/ttyS0", {{7, "/dev/ttyS0"}}, {"COM6=/dev/tty\tUSB0"}},
    };
    // Each problem must quote the refused entry in the form ShownPath gives it, start with the
    // fixed prefix, and contain no raw tab.
    for (const auto& row : rows) {
        std::vector<std::string> problems;
        const PortMap map = PortMap::Parse(row.text, &problems);
        std::map<int, std::string> devices;
        for (const PortMap::Entry& e : map.Entries()) devices[e.number] = e.device;
        EXPECT_EQ(devices, row.devices) << row.text;
        ASSERT_EQ(problems.size(), row.refused.size()) << row.text;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const std::string named = ShownPath(row.refused[i]);
            EXPECT_NE(problems[i].find('"' + named + '"'), std::string::npos) << problems[i];
            EXPECT_TRUE(problems[i].starts_with("MOVRANT_PORTS: Eintrag")) << problems[i];
            EXPECT_EQ(problems[i].find('\t'), std::string::npos) << "control characters are shown escaped";
        }
    }
}

TEST(PortMap, NumbersUsbAdaptersFirstInNaturalOrder) {
    // ACM and USB adapters come first, in numeric order, so ttyUSB9 comes before ttyUSB10. Then
    // come ttyS, then the rest. The duplicate ttyS1 appears only once, so seven inputs give six
    // devices.
    const std::vector<std::string> sorted = SortSerialDevices(
        {"/dev/ttyS1", "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyAMA0", "/dev/ttyUSB9", "/dev/ttyACM0", "/dev/ttyS1"});
    EXPECT_EQ(sorted, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB9", "/dev/ttyUSB10", "/dev/ttyS0",
                                                "/dev/ttyS1", "/dev/ttyAMA0"}));
    // COM numbers are assigned from 1 upward in the sorted order, so COM6 is the sixth device,
    // ttyAMA0.
    const PortMap map = PortMap::Numbered(sorted);
    EXPECT_EQ(map.DeviceOf(1), "/dev/ttyACM0");
    EXPECT_EQ(map.DeviceOf(6), "/dev/ttyAMA0");
    EXPECT_EQ(map.Origin(), PortMap::Source::Enumerated);
}

class PortMapInForce : public test::HardwareTest {};

TEST_F(PortMapInForce, TheEnvironmentReplacesEnumerationAndUnmappedNumbersFailAtOnce) {
    // The opener returns an empty pointer, so no device ever opens. Enumeration always lists one
    // device.
    InstallSerialBackend([](const std::string&) { return std::unique_ptr<SerialPort>(); },
                         [] { return std::vector<std::string>{"/dev/ttyUSB0"}; });
    {
        // Inside the block the variable is removed, so the map comes from enumeration. The guard
        // puts back the fixture's value when the block ends.
        test::ScopedEnv none("MOVRANT_PORTS", "");
        unsetenv("MOVRANT_PORTS");
        EXPECT_EQ(RefreshPortMap().DeviceOf(1), "/dev/ttyUSB0");
    }
    // Once the variable names a device, enumeration is no longer used. COM1 disappears even though
    // the backend still lists /dev/ttyUSB0.
    MapPorts({{7, "/dev/null-device"}});
    EXPECT_FALSE(CurrentPortMap().DeviceOf(1));
    EXPECT_EQ(CurrentPortMap().DeviceOf(7), "/dev/null-device");
    // Both kinds of failure return 0 and leave neither a current port nor a handle behind.
    EXPECT_EQ(OpenComPort("COM1:9600,N,8,1"), 0);  // unmapped
    EXPECT_EQ(OpenComPort("COM7:9600,N,8,1"), 0);  // mapped, but the device does not open
    EXPECT_EQ(CurrentComPort(), 0);
    EXPECT_EQ(Hw().ComHandle, nullptr);
}

}  // namespace
}  // namespace movrant::hw
