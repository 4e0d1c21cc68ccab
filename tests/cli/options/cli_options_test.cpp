// Every subcommand reads its options through the one scanner: "--name value"
// and "--name=value" alike, a missing value named as such, a switch given a
// value refused, a number out of range refused in the same words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;

// Path to a file in the source tree's examples folder, whatever the working directory is.
std::string Example(const char* name) { return (fs::path(MOVRANT_SOURCE_DIR) / "examples" / name).string(); }

class CliOptions : public ::testing::Test {
protected:
    // No board anywhere: COM3 names a device that does not exist.
    test::CliResult Cli(const std::vector<std::string>& args) {
        // Every variable points at something absent: COM3 at a missing device, the USB folder at a
        // subfolder that is never created, and the library at a path that does not exist.
        return test::RunCli(MOVRANT_CLI, args,
                            {{"MOVRANT_PORTS", "COM3=/dev/movrant-fehlt"},
                             {"MOVRANT_USB_DIR", (dir_.Path() / "no-usb").string()},
                             {"MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so"},
                             {"LC_ALL", "C"}},
                            dir_.Path(), 20);
    }

private:
    test::ScratchFolder dir_{"movrant-cli-options"};
};

// Puts a space after every argument, the last one included; used only to label failures.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

// "--name=value" is taken as "--name value" by every command.
TEST_F(CliOptions, AValueAfterAnEqualsSignCountsAsTheNextArgument) {
    // inline_ holds the --name=value form, and separate holds the same call with the value as its
    // own argument.
    const struct {
        std::vector<std::string> inline_;
        std::vector<std::string> separate;
    } rows[] = {
        {{"read", "--board=COM3"}, {"read", "--board", "COM3"}},
        {{"read", "--board=LPT1"}, {"read", "--board", "LPT1"}},
        {{"doctor", "--port=COM3"}, {"doctor", "--port", "COM3"}},
        {{"doctor", "--json", "--port=COM3"}, {"doctor", "--json", "--port", "COM3"}},
        {{"search", "--arduino-wait=0", "--json"}, {"search", "--arduino-wait", "0", "--json"}},
        {{"run", Example("ampel.mvr"), "--virtual-clock", "--max-steps=40"},
         {"run", Example("ampel.mvr"), "--virtual-clock", "--max-steps", "40"}},
        {{"record", "yt", "--virtual-clock", "--time-base=0", "--arduino-wait=0"},
         {"record", "yt", "--virtual-clock", "--time-base", "0", "--arduino-wait", "0"}},
    };
    // Both runs use the same scratch folder and environment, so any difference between them comes
    // from how the options are read.
    for (const auto& row : rows) {
        const test::CliResult joined = Cli(row.inline_);
        const test::CliResult apart = Cli(row.separate);
        EXPECT_EQ(joined.status, apart.status) << Joined(row.inline_) << "\n" << joined.err;
        // Equal results would also come from both forms being refused alike, so the inline form
        // must show neither refusal.
        for (const char* refusal : {"Unbekannte Option", "fehlender Wert"}) {
            EXPECT_EQ(joined.err.find(refusal), std::string::npos) << Joined(row.inline_) << "\n" << joined.err;
        }
        EXPECT_EQ(joined.out, apart.out) << Joined(row.inline_);
        EXPECT_EQ(joined.err, apart.err) << Joined(row.inline_);
    }
    // The simulation's values follow the clock, so only the form is compared.
    const test::CliResult sim = Cli({"read", "--board=sim", "--json"});
    EXPECT_EQ(sim.status, 0) << sim.err;
    // Only the opening of the JSON object is fixed, with DeviceKind first.
    EXPECT_TRUE(sim.out.starts_with("{\"DeviceKind\": 0, ")) << sim.out;
}

// Refused with status 2, nothing on standard output, and the reason.
TEST_F(CliOptions, RefusalsAreWordedAlikeByEveryCommand) {
    // Real example files, so each refusal below comes from the options and not from a missing
    // program or definition.
    const std::string program = Example("ampel.mvr");
    const std::string definition = Example("NTC-Temperatur.def");
    // Rows cover each kind of refusal across several commands: a flag given last with no value, a
    // switch given =ja, an option the command does not take, and numbers just outside their range,
    // such as 60001 against 60000, 8192 against 8191, or 0 where at least 1 is required.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"read", "--board"}, "Ungültiger Aufruf: fehlender Wert für --board.\n"},
        {{"read", "--json", "--board"}, "Ungültiger Aufruf: fehlender Wert für --board.\n"},
        {{"doctor", "--port"}, "Ungültiger Aufruf: fehlender Wert für --port.\n"},
        {{"search", "--arduino-wait"}, "Ungültiger Aufruf: fehlender Wert für --arduino-wait.\n"},
        {{"run", program, "--board"}, "Ungültiger Aufruf: fehlender Wert für --board.\n"},
        {{"run", program, "--delay"}, "Ungültiger Aufruf: fehlender Wert für --delay.\n"},
        {{"record", "yt", "--board"}, "Ungültiger Aufruf: fehlender Wert für --board.\n"},
        {{"record", "xy", "--board"}, "Ungültiger Aufruf: fehlender Wert für --board.\n"},
        {{"read", "--json=ja"}, "Unbekannte Option: --json=ja\n"},
        {{"search", "--json=ja"}, "Unbekannte Option: --json=ja\n"},
        {{"doctor", "--json=ja"}, "Unbekannte Option: --json=ja\n"},
        {{"def", definition, "--json=ja"}, "Unbekannte Option: --json=ja\n"},
        {{"ports", "--json"}, "Unbekannte Option: --json\n"},
        {{"run", program, "--trace-io=ja"}, "Unbekannte Option: --trace-io=ja\n"},
        {{"run", program, "--virtual-clock=ja"}, "Unbekannte Option: --virtual-clock=ja\n"},
        {{"search", "--arduino-wait=60001"}, "Ungültige Wartezeit „60001“: erlaubt sind 0 bis 60000 Millisekunden.\n"},
        {{"read", "--arduino-wait", "-1"}, "Ungültige Wartezeit „-1“: erlaubt sind 0 bis 60000 Millisekunden.\n"},
        {{"run", program, "--delay=3600001"},
         "Ungültige Schrittpause „3600001“: erlaubt sind 0 bis 3600000 Millisekunden.\n"},
        {{"run", program, "--max-steps", "0"}, "Ungültige Schrittzahl „0“: erwartet wird eine ganze Zahl ab 1.\n"},
        {{"record", "yt", "--dauer", "--sweeps=zwei"},
         "Ungültige Zahl der Durchläufe „zwei“: erwartet wird eine ganze Zahl ab 1.\n"},
        {{"record", "xy", "--points=8192"}, "Ungültige Punktzahl „8192“: erlaubt sind 1 bis 8191.\n"},
        {{"record", "xy", "--interval=0"}, "Ungültige Messfolge „0“: erlaubt sind 1 bis 3600000 Millisekunden.\n"},
    };
    for (const auto& row : rows) {
        const test::CliResult r = Cli(row.args);
        // Status 2 marks a refused call, and no row may print anything to standard output.
        EXPECT_EQ(r.status, 2) << Joined(row.args);
        EXPECT_EQ(r.out, "") << Joined(row.args);
        // starts_with requires the reason to be the first thing on standard error; anything
        // printed after it is not checked.
        EXPECT_TRUE(r.err.starts_with(row.message)) << Joined(row.args) << "\n" << r.err;
    }
}

}  // namespace
}  // namespace movrant
