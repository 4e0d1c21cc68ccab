// movrant-cli def, end to end: the program is run as a teacher's script would.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "definition_test_files.h"
#include "definitions/definition_reader.h"

namespace movrant {
namespace {

// Outcome of one run: the exit status, or -1 when the program did not exit normally, plus the
// bytes written to each stream.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Arguments are single-quoted for the shell; none of ours holds a quote.
CliRun RunCli(const std::string& arguments) {
    // CTest runs the cases of this file side by side: one pair of files each.
    const std::string base = testing::TempDir() + "def_cli_" + std::to_string(getpid());
    const std::string outPath = base + ".out";
    const std::string errPath = base + ".err";
    // The program path and both output files are single-quoted, while the arguments go in as
    // given. Standard output and standard error go to separate files, so each can be compared byte
    // for byte.
    const std::string command = std::string("'") + MOVRANT_CLI + "' def " + arguments + " >'" + outPath + "' 2>'" + errPath + "'";
    const int raw = std::system(command.c_str());
    CliRun run;
    // WIFEXITED is false when the run ended by a signal; such a run reports -1, which no case
    // expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = test::FileBytes(outPath);
    run.err = test::FileBytes(errPath);
    return run;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

TEST(DefCommand, JsonHoldsTheWholeRecordAndReadsBackExactly) {
    const std::string path = test::DefinitionFixture("json_escapes.def");
    const CliRun run = RunCli(Quoted(path) + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << run.out;
    const QJsonObject o = doc.object();
    // Exactly nine keys: the six checked by name here plus the mark positions and the two tables,
    // so any added or lost field fails.
    EXPECT_EQ(o.keys().size(), 9);
    EXPECT_EQ(o["FileName"].toString(), "json_escapes.def");
    EXPECT_EQ(o["SensorName"].toString(), QString::fromUtf8("Geber \"A\" \\ B\tC"));
    EXPECT_EQ(o["Quantity"].toString(), QString::fromUtf8("Temperatur"));
    EXPECT_EQ(o["Unit"].toString(), QString::fromUtf8("°C"));
    EXPECT_EQ(o["MarkCount"].toInt(), 2);
    // Quotes inside a label are kept, and an empty label stays an empty string, so labels and
    // positions line up by index.
    EXPECT_EQ(o["MarkLabels"].toArray(), (QJsonArray{"\"Mitte\"", ""}));

    // The library's own parse of the same file is the reference, so the JSON numbers are checked
    // against what the reader produces.
    SensorDefinition d{};
    ASSERT_TRUE(ReadDefinitionFile(path, d).Loaded());
    const QJsonArray positions = o["MarkPositions"].toArray();
    ASSERT_EQ(positions.size(), 2);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(positions[k].toDouble(), d.MarkPositions[k]);
    const QJsonArray values = o["ValueTable"].toArray();
    const QJsonArray table = o["PositionTable"].toArray();
    ASSERT_EQ(values.size(), kTableSize);
    ASSERT_EQ(table.size(), kTableSize);
    for (int r = 0; r < kTableSize; ++r) {
        ASSERT_EQ(values[r].toDouble(), d.ValueTable[r]) << r;  // exact: the text round-trips
        // Positions must come out as JSON integers; a fractional or non-numeric entry reads as -1
        // and would differ.
        ASSERT_EQ(table[r].toInteger(-1), d.PositionTable[r]) << r;
    }
    // A huge value and a many-digit value, both of which a shortened number format would not keep
    // exactly.
    EXPECT_EQ(values[2].toDouble(), 1e300);
    EXPECT_EQ(values[3].toDouble(), 123456.789);
}

TEST(DefCommand, PrintsTheRecordAsText) {
    const CliRun run = RunCli(Quoted(test::DefinitionFixture("three_marks.def")));
    ASSERT_EQ(run.status, 0) << run.err;
    // Only fragments of the text form are looked for: the mark count line, a mark row with its
    // position and quoted label, and a table row.
    EXPECT_NE(run.out.find("Skalenmarken:  3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  0.25\t\"25,5\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n255\t510\t0\n"), std::string::npos) << run.out;
}

struct ErrorCase {
    std::string arguments;
    std::string message;  // UTF-8, one line
};

TEST(DefCommand, RefusedInputGoesToStandardErrorWithStatus2) {
    const std::string missing = testing::TempDir() + "fehlt.def";
    // The open-failure message ends with the system's reason text. spaces_mark.def is refused even
    // with --json, so nothing reaches standard output.
    const ErrorCase cases[] = {
        {Quoted(missing), "Die Datei \"" + missing + "\" kann nicht geöffnet werden: No such file or directory\n"},
        {Quoted(test::DefinitionFixture("missing_sensor.def")),
         "Die Datei \"" + test::DefinitionFixture("missing_sensor.def") +
             "\" ist keine Definitionsdatei: Zeile 1 beginnt nicht mit \"Sensor:\".\n"},
        {Quoted(test::DefinitionFixture("spaces_mark.def")) + " --json",
         "'                   ' ist kein gültiger Gleitkommawert\n"},
        {"", "Aufruf: movrant-cli def DATEI [--json]\n"},
        {"--xml", "Unbekannte Option: --xml\n"},
    };
    // Every refusal must give status 2, leave standard output empty and put exactly the one-line
    // message on standard error.
    for (const ErrorCase& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.message) << c.arguments;
    }
}

}  // namespace
}  // namespace movrant
