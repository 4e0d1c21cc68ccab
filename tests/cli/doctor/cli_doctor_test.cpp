// What movrant-cli prints about device paths, through the real program: a
// path is the bytes the user gave, so UTF-8 comes out as it went in, and a
// control character is shown escaped instead of reaching the terminal, in the
// doctor's text and JSON and wherever else a path is printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

using movrant::test::CliResult;

class CliPrintsPaths : public ::testing::Test {
protected:
    CliResult Cli(const std::vector<std::string>& args, const std::string& ports) {
        return movrant::test::RunCli(MOVRANT_CLI, args,
                                     {{"LC_ALL", "C.UTF-8"},
                                      {"MOVRANT_PORTS", ports},
                                      {"MOVRANT_USB_DIR", (dir_.Path() / "no-usb").string()},
                                      {"MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so"}},
                                     dir_.Path());
    }
    std::string Folder() const { return dir_.Path().string(); }

private:
    movrant::test::ScratchFolder dir_{"movrant_cli_paths"};
};

TEST_F(CliPrintsPaths, Utf8PathsComeOutByteTrue) {
    const std::string path = Folder() + "/\xC3\xBCmlaut\xE2\x82\xAC";  // "ümlaut€"
    const CliResult text = Cli({"doctor", "--port", "COM1"}, "COM1=" + path);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("! " + path + " (COM1): Ger\xC3\xA4t fehlt."), std::string::npos) << text.out;

    const CliResult json = Cli({"doctor", "--json", "--port", "COM1"}, "COM1=" + path);
    EXPECT_NE(json.out.find("\"subject\": \"" + path + " (COM1)\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("COM1=" + path + "."), std::string::npos) << json.out;

    const CliResult ports = Cli({"ports"}, "COM1=" + path);
    EXPECT_EQ(ports.out, "COM1=" + path + "\n");
}

TEST_F(CliPrintsPaths, ControlCharactersAreShownEscaped) {
    // ESC[2J clears a terminal; U+009B is the one-character form of ESC[ on
    // terminals that take C1 controls. The first entry is refused for its
    // control character, the second is a path like any other.
    const std::string ports = "COM1=/dev/\x1B[2Jx;COM2=/nonexistent/\xC2\x9B" "2J";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shows;
    } rows[] = {
        {{"doctor"}, {"/dev/\\x1B[2Jx", "/nonexistent/\\xC2\\x9B2J (COM2)"}},
        {{"doctor", "--json"}, {"/dev/\\\\x1B[2Jx", "/nonexistent/\\\\xC2\\\\x9B2J (COM2)"}},
        {{"ports"}, {"/dev/\\x1B[2Jx", "COM2=/nonexistent/\\xC2\\x9B2J"}},
    };
    for (const auto& row : rows) {
        const CliResult r = Cli(row.args, ports);
        const std::string all = r.out + r.err;
        EXPECT_EQ(all.find('\x1B'), std::string::npos) << row.args.front() << ": " << all;
        EXPECT_EQ(all.find("\xC2\x9B"), std::string::npos) << row.args.front() << ": " << all;
        for (const std::string& shown : row.shows) {
            EXPECT_NE(all.find(shown), std::string::npos) << row.args.size() << " " << shown << "\n" << all;
        }
    }
}

// Other messages that name a file the user gave show it the same way.
TEST_F(CliPrintsPaths, FileNamesInMessagesAreShownEscaped) {
    const std::string program = Folder() + "/\x1B[2J\xC3\xBC.mvr";
    const CliResult r = Cli({"run", program}, "");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(Folder() + "/\\x1B[2J\xC3\xBC.mvr"), std::string::npos) << r.err;
}

}  // namespace
