// Files a script may hand movrant-cli by mistake: a device that never ends, a
// FIFO nobody writes to, a file far larger than any program or definition.
// Each is refused at once (exit 2) with a German message that names it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace movrant {
namespace {

namespace fs = std::filesystem;

class CliInputs : public ::testing::Test {
protected:
    // Builds a path inside the scratch folder without creating anything there.
    std::string Path(const char* name) const { return (dir_.Path() / name).string(); }
    std::string Write(const char* name, const std::string& bytes) const {
        // Binary mode keeps the CR LF pairs exactly as written.
        std::ofstream(dir_.Path() / name, std::ios::binary) << bytes;
        return Path(name);
    }
    test::CliResult Cli(const std::vector<std::string>& args) const {
        // Runs in the C locale with the scratch folder as the working directory.
        return test::RunCli(MOVRANT_CLI, args, {{"LC_ALL", "C"}}, dir_.Path(), 20);
    }

private:
    movrant::test::ScratchFolder dir_{"movrant-cli-inputs"};
};

TEST_F(CliInputs, EndlessAndOversizedInputsAreRefusedAtOnce) {
    const std::string fifo = Path("pipe");
    // No writer ever opens this FIFO, so opening it for reading would block rather than end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // 5 << 20 is 5,242,880 bytes, above the 4 MB that the message names.
    const std::string program = Write("gross.mvr", "[Tuvo]\r\nPROGRAMM\r\n" + std::string(5 << 20, 'x'));
    // 200,000 newlines take only about 200 KB, under the byte limit, so only the count of 100.000
    // lines can refuse this file.
    const std::string lines = Write("zeilen.mvr", "[Tuvo]\nPROGRAMM\n" + std::string(200000, '\n'));
    // 2 << 20 is 2,097,152 bytes, over the 1 MB allowed for a definition.
    const std::string definition = Write("gross.def", "Sensor:\n" + std::string(2 << 20, 'x'));
    // def quotes a name in straight quotes and run in „ “, so each row expects its own command's
    // wording.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"def", "/dev/zero"}, "\"/dev/zero\" ist keine gewöhnliche Datei"},
        {{"def", fifo}, "\"" + fifo + "\" ist keine gewöhnliche Datei"},
        {{"def", definition}, "ist zu groß für eine Definitionsdatei (über 1 MB)."},
        {{"run", "/dev/zero"}, "„/dev/zero“ ist keine gewöhnliche Datei"},
        {{"run", fifo}, "„" + fifo + "“ ist keine gewöhnliche Datei"},
        {{"run", program}, "„" + program + "“ ist zu groß für ein Programm: erlaubt sind höchstens 4 MB und 100.000 Zeilen."},
        {{"run", lines}, "ist zu groß für ein Programm"},
    };
    for (const auto& row : rows) {
        const test::CliResult r = Cli(row.args);
        // Only the command and its file are used to label a failing row.
        const std::string call = row.args[0] + " " + row.args[1];
        EXPECT_EQ(r.status, 2) << call << "\n" << r.err;
        EXPECT_EQ(r.out, "") << call;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << call << "\n" << r.err;
    }
}

}  // namespace
}  // namespace movrant
