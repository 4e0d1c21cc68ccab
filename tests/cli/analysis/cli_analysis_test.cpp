// movrant-cli fit and stats end to end: the JSON objects at full precision,
// the German text in the locale's separator, --sweep, --from/--to and the
// columns, and the exit statuses of refused calls and of undefined fits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using movrant::test::CliResult;

// "%.2f" with a decimal comma, as a German export writes it.
std::string Exported(double value) {
    // Rounds to two decimals with "%.2f", then turns every point into a comma, so 0.25 gives
    // "0,25".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
}

// An exported number as the value it stands for.
double ReadBack(std::string text) {
    // Undoes the comma so strtod reads the number. The result is the two-decimal value the command
    // reads from the file, not the unrounded one.
    for (char& c : text) c = c == ',' ? '.' : c;
    return std::strtod(text.c_str(), nullptr);
}

// The numbers of a one-line JSON object, by key (nested keys as "errors.A").
std::map<std::string, double> JsonNumbers(const std::string& json) {
    // A key before "{" sets the prefix for a nested object, and a lone "}" clears it, so only one
    // level of nesting is tracked. String and null values are skipped, and each key must be
    // followed by a colon and one space.
    std::map<std::string, double> numbers;
    std::string prefix;
    const std::regex token(R"re("([A-Za-z_0-9]+)": (\{|-?[0-9][0-9.eE+-]*|null|"[^"]*")|(\}))re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), token); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[3].matched) {
            prefix.clear();
        } else if (m[2] == "{") {
            prefix = m[1].str() + ".";
        } else if (m[2].str()[0] != '"' && m[2] != "null") {
            numbers[prefix + m[1].str()] = std::strtod(m[2].str().c_str(), nullptr);
        }
    }
    return numbers;
}

// Each test runs the command with LC_ALL set and the scratch folder as the working directory, and
// writes its input files into that folder.
class CliAnalysisTest : public ::testing::Test {
protected:
    // The locale defaults to "C", so numbers print with a point unless a test asks for
    // de_DE.UTF-8.
    CliResult Run(const std::vector<std::string>& args, const std::string& locale = "C") {
        return movrant::test::RunCli(MOVRANT_CLI, args, {{"LC_ALL", locale}}, dir_.Path());
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_.Path() / name;
        // Binary mode keeps the "\r\n" line ends exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // y = 0.8·x − 0.3 with a wobble that no line follows, x = 0 to 4.95 in
    // steps of 0.05, in the export's own form.
    std::string LineFile() {
        std::string text;
        for (int i = 0; i < 100; ++i) {
            const double x = i * 0.05;
            text += Exported(x) + "\t" + Exported(0.8 * x - 0.3 + 0.05 * std::sin(7.0 * i)) + "\r\n";
        }
        return Write("line.txt", text);
    }

    movrant::test::ScratchFolder dir_{"movrant_cli_analysis"};
};

TEST_F(CliAnalysisTest, FitJsonCarriesEveryDigit) {
    const std::string file = LineFile();
    const CliResult run = Run({"fit", file, "--model", "linear", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The pattern fixes the key order and a single trailing newline; the numbers themselves are
    // checked below.
    const std::regex shape(
        R"(\{"model": "linear", "n": 100, "parameters": \{"m": \S+, "b": \S+\}, "errors": \{"m": \S+, "b": \S+\}, "r2": \S+, "rmse": \S+\}\n)");
    EXPECT_TRUE(std::regex_match(run.out, shape)) << run.out;

    // The same least squares, worked here from the values as exported.
    std::vector<double> x, y;
    // The command only sees the rounded text, so the reference fit uses the read-back values. The
    // unrounded ones differ by up to 0.005 per sample.
    for (int i = 0; i < 100; ++i) {
        x.push_back(ReadBack(Exported(i * 0.05)));
        y.push_back(ReadBack(Exported(0.8 * i * 0.05 - 0.3 + 0.05 * std::sin(7.0 * i))));
    }
    double mx = 0, my = 0;
    for (int i = 0; i < 100; ++i) {
        mx += x[i] / 100;
        my += y[i] / 100;
    }
    double sxx = 0, sxy = 0, ssr = 0;
    for (int i = 0; i < 100; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // Ordinary least squares: m = Sxy / Sxx, and b = ȳ − m·x̄.
    const double m = sxy / sxx, b = my - m * mx;
    for (int i = 0; i < 100; ++i) ssr += std::pow(y[i] - m * x[i] - b, 2);
    const std::map<std::string, double> json = JsonNumbers(run.out);
    // Six or so printed digits would miss these by far more.
    EXPECT_NEAR(json.at("parameters.m"), m, 1e-13);
    EXPECT_NEAR(json.at("parameters.b"), b, 1e-13);
    // The slope error divides by n − 2 = 98 degrees of freedom, and the rmse by n = 100.
    EXPECT_NEAR(json.at("errors.m"), std::sqrt(ssr / 98 / sxx), 1e-13);
    EXPECT_NEAR(json.at("rmse"), std::sqrt(ssr / 100), 1e-13);
    EXPECT_EQ(json.at("n"), 100);
}

TEST_F(CliAnalysisTest, TextOutputInTheLocalesSeparator) {
    const std::string file = LineFile();
    const CliResult german = Run({"fit", file, "--model=proportional"}, "de_DE.UTF-8");
    ASSERT_EQ(german.status, 0) << german.err;
    // rfind from position 0 tests whether the output starts with this text.
    EXPECT_EQ(german.out.rfind("Ursprungsgerade: y = A·x\ny = 0,", 0), 0u) << german.out;
    EXPECT_NE(german.out.find("\nA = 0,"), std::string::npos) << german.out;
    EXPECT_NE(german.out.find("\nR² = 0,"), std::string::npos) << german.out;
    EXPECT_NE(german.out.find("\nn = 100\n"), std::string::npos) << german.out;

    const CliResult plain = Run({"stats", file});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The smallest y is at x = 0: −0.3 + 0.05·sin 0 = −0.3, exported as "-0,30".
    EXPECT_NE(plain.out.find("\nMinimum = -0.3"), std::string::npos) << plain.out;
    const CliResult comma = Run({"stats", file}, "de_DE.UTF-8");
    EXPECT_NE(comma.out.find("\nMinimum = -0,3"), std::string::npos) << comma.out;
    for (const char* line : {"n = 100\n", "Maximum = ", "Mittelwert = ", "Standardabweichung = ", "Fläche = ",
                             "Steigung = "}) {
        EXPECT_NE(comma.out.find(line), std::string::npos) << line;
    }
}

TEST_F(CliAnalysisTest, StatsJsonRangeColumnsAndSlopeAt) {
    // Three columns: x, 2·x and x²; x = 0 to 3 in steps of 0.25.
    std::string text;
    for (int i = 0; i <= 12; ++i) {
        const double x = i * 0.25;
        text += Exported(x) + "\t" + Exported(2 * x) + "\t" + Exported(x * x) + "\n";
    }
    const std::string file = Write("three.txt", text);

    // 0.5 and 2 themselves belong to the range: 0.5, 0.75, ..., 2.0.
    const CliResult range = Run({"stats", file, "--from", "0,5", "--to=2", "--json"});
    ASSERT_EQ(range.status, 0) << range.err;
    std::map<std::string, double> json = JsonNumbers(range.out);
    EXPECT_EQ(json.at("n"), 7);
    EXPECT_DOUBLE_EQ(json.at("min"), 1.0);
    EXPECT_DOUBLE_EQ(json.at("max"), 4.0);
    EXPECT_DOUBLE_EQ(json.at("slope"), 2.0);
    EXPECT_DOUBLE_EQ(json.at("area"), (1.0 + 4.0) / 2 * 1.5);
    // Without --slope-at, the key is left out of the JSON.
    EXPECT_EQ(json.count("slope_at"), 0u);

    // On y = x² the five samples around x0 = 1.5 give the derivative, 3.
    const CliResult parabola = Run({"stats", file, "--y", "3", "--slope-at", "1.5", "--json"});
    ASSERT_EQ(parabola.status, 0) << parabola.err;
    json = JsonNumbers(parabola.out);
    EXPECT_NEAR(json.at("slope_at"), 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(json.at("max"), 9.0);
    const std::regex shape(
        R"(\{"n": 13, "min": \S+, "max": \S+, "mean": \S+, "stddev": \S+, "area": \S+, "slope": \S+, "slope_at": \S+\}\n)");
    EXPECT_TRUE(std::regex_match(parabola.out, shape)) << parabola.out;

    // Columns the other way round: x² against x.
    const CliResult swapped = Run({"fit", file, "--x", "3", "--y", "1", "--model", "power", "--from", "0.1", "--json"});
    ASSERT_EQ(swapped.status, 0) << swapped.err;
    EXPECT_NEAR(JsonNumbers(swapped.out).at("parameters.B"), 0.5, 0.01);
}

TEST_F(CliAnalysisTest, SweepPicksOneBlockOfAContinuousRecording) {
    // Sweep 1 has 5 rows at y = 10, then an empty line, then sweep 2 with 10 rows at y = 20.
    // Without --sweep, the first block is read.
    std::string text;
    for (int sweep = 1; sweep <= 2; ++sweep) {
        if (sweep > 1) text += "\r\n";
        for (int i = 0; i < 5 * sweep; ++i) text += Exported(i * 0.1) + "\t" + Exported(sweep * 10.0) + "\r\n";
    }
    const std::string file = Write("dauer.txt", text);
    const CliResult first = Run({"stats", file, "--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(JsonNumbers(first.out).at("n"), 5);
    EXPECT_EQ(JsonNumbers(first.out).at("mean"), 10);
    const CliResult second = Run({"stats", file, "--sweep", "2", "--json"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(JsonNumbers(second.out).at("n"), 10);
    EXPECT_EQ(JsonNumbers(second.out).at("mean"), 20);
    // There is no third sweep, so the call exits with 2, puts the message on stderr and writes
    // nothing to stdout.
    const CliResult third = Run({"stats", file, "--sweep", "3"});
    EXPECT_EQ(third.status, 2);
    EXPECT_NE(third.err.find("nur 2 Durchläufe, nicht 3"), std::string::npos) << third.err;
    EXPECT_EQ(third.out, "");
}

// Each row is a well-formed call whose data give no result. Power fits need x > 0, but LineFile
// starts at 0. The range 1 to 1.1 holds only 1.00, 1.05 and 1.10. --to 0.15 leaves four samples
// for the sine, and --json does not move the message to stdout.
TEST_F(CliAnalysisTest, UndefinedFitsAndTooFewSamplesExitWithOne) {
    const std::string file = LineFile();
    const struct {
        std::vector<std::string> args;
        const char* says;
    } rows[] = {
        {{"fit", file, "--model", "power"}, "gilt nur für x > 0"},
        {{"fit", file, "--model", "quadratic", "--from", "1", "--to", "1.1"}, "Zu wenige Messwerte für „Parabel“: 3"},
        {{"fit", file, "--model", "linear", "--from", "100"}, "Im Bereich liegen keine Messwerte."},
        {{"stats", file, "--from", "1", "--to", "1"}, "nur ein Messwert"},
        {{"fit", file, "--model", "sine", "--to", "0.15", "--json"}, "Zu wenige Messwerte"},
    };
    for (const auto& r : rows) {
        const CliResult run = Run(r.args);
        // The third argument labels the failing row.
        EXPECT_EQ(run.status, 1) << r.args[2];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
}

TEST_F(CliAnalysisTest, RefusedCallsAndFilesExitWithTwo) {
    const std::string file = LineFile();
    const std::string words = Write("notes.txt", "\r\nMessung vom Montag\r\n1\t2\r\n");
    // The second line fails at column 2, where a unit follows the number.
    const std::string header = Write("header.txt", "0,00\t1,00\r\n0,02\t1,5 V\r\n");
    const fs::path folder = dir_.Path() / "folder";
    fs::create_directory(folder);
    const fs::path fifo = dir_.Path() / "fifo";
    // A FIFO and /dev/zero are both refused as not regular files.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte over 64 MB, sparse: nothing is written but its size.
    const fs::path big = dir_.Path() / "big.txt";
    std::ofstream(big).put('1');
    // The limit is 64 · 1024 · 1024 bytes, and a single byte past it triggers the refusal.
    fs::resize_file(big, 64ull * 1024 * 1024 + 1);

    const struct {
        std::vector<std::string> args;
        const char* says;
    } rows[] = {
        {{"fit", file}, "--model fehlt"},
        {{"fit", file, "--model", "cubic"}, "Unbekanntes Modell „cubic“"},
        {{"stats"}, "Aufruf: movrant-cli stats DATEI"},
        {{"stats", file, "--model", "linear"}, "Unbekannte Option: --model"},
        {{"fit", file, "--model", "linear", "--slope-at", "1"}, "Unbekannte Option: --slope-at"},
        {{"stats", file, file}, "Unbekannte Option"},
        {{"stats", file, "--x", "0"}, "für --x"},
        {{"stats", file, "--sweep", "zwei"}, "für --sweep"},
        {{"stats", file, "--from", "a"}, "Ungültige Zahl „a“ für --from"},
        {{"stats", file, "--from", "3", "--to", "2"}, "--from ist größer als --to"},
        {{"stats", file, "--to"}, "fehlender Wert für --to."},
        {{"stats", (dir_.Path() / "missing.txt").string()}, "kann nicht gelesen werden"},
        {{"stats", folder.string()}, "kann nicht gelesen werden"},
        {{"stats", fifo.string()}, "ist keine gewöhnliche Datei"},
        {{"stats", "/dev/zero"}, "ist keine gewöhnliche Datei"},
        {{"fit", big.string(), "--model", "linear"}, "ist zu groß: erlaubt sind höchstens 64 MB."},
        {{"stats", words}, "Zeile 2, Spalte 1: „Messung vom Montag“ ist keine Zahl."},
        {{"fit", header, "--model", "linear"}, "Zeile 2, Spalte 2: „1,5 V“ ist keine Zahl."},
        {{"stats", file, "--y", "3"}, "Zeile 1 hat nur 2 Spalten, gebraucht wird Spalte 3."},
    };
    for (const auto& r : rows) {
        const CliResult run = Run(r.args);
        // Every refused call exits with 2 and writes nothing to stdout.
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
}

}  // namespace
