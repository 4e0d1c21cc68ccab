#include "definitions/definition_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "common/regular_file.h"
#include "common/text_codec.h"
#include "definitions/definition_numbers.h"

namespace movrant {
namespace {

constexpr std::size_t kFirstMarkLine = 8;
// Offsets from the empty line that ends the marks: one more free line, then
// the values; after those, two free lines, then the positions.
constexpr std::size_t kValuesAfterEnd = 2;
constexpr std::size_t kPositionsAfterEnd = kValuesAfterEnd + kTableSize + 2;

// Columns `first` to `last` of `line` (1-based, inclusive), as far as the line reaches.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

// Columns 20 onward of a header line after its conversion from the DOS code page.
std::string HeaderText(std::string_view line) {
    const std::string converted = Cp850ToWin1252(line);
    return converted.size() < 20 ? std::string() : converted.substr(19);
}

DefinitionReadResult Refusal(DefinitionReadStatus status, std::string message) {
    return DefinitionReadResult{status, std::move(message)};
}

DefinitionReadResult CannotOpen(const std::filesystem::path& path, int error) {
    // The C library's reason, as the system states it; the frame is ours.
    if (error == 0) error = EIO;
    const std::string reason = std::generic_category().message(error);
    return Refusal(DefinitionReadStatus::kCannotOpen,
                   "Die Datei \"" + Utf8ToWin1252(path.string()) + "\" kann nicht ge\xF6" "ffnet werden: " +
                       Utf8ToWin1252(reason));
}

}  // namespace

DefinitionReadResult ParseDefinition(const DefinitionLines& lines, std::string_view fileName,
                                     SensorDefinition& definition) {
    if (!lines.Line(1).starts_with("Sensor:")) return Refusal(DefinitionReadStatus::kNotADefinition, {});

    // About 5 KB; read in full before the caller's record is touched.
    SensorDefinition read{};
    read.FileName.Assign(fileName);
    read.SensorName.Assign(HeaderText(lines.Line(1)));
    read.Quantity.Assign(HeaderText(lines.Line(2)));
    read.Unit.Assign(HeaderText(lines.Line(3)));

    std::size_t lineNumber = kFirstMarkLine;
    int marks = 0;
    for (; !lines.Line(lineNumber).empty(); ++lineNumber, ++marks) {
        if (marks == kMaxMarks) {
            // The record holds no more; refusing tells the author, where
            // dropping marks silently would not.
            const std::string most = std::to_string(kMaxMarks);
            return Refusal(DefinitionReadStatus::kTooManyMarks,
                           "Die Definitionsdatei \"" + std::string(fileName) + "\" hat mehr als " + most +
                               " Skalenmarken; h\xF6" "chstens " + most + " sind m\xF6glich.");
        }
        std::string line(lines.Line(lineNumber));
        std::replace(line.begin(), line.end(), '.', ',');
        const std::string_view positionField = Columns(line, 1, 19);
        const std::optional<double> position = ParseMarkPosition(positionField);
        if (!position) {
            std::string message = "'";
            message.append(positionField).append("' ist kein g\xFCltiger Gleitkommawert");
            return Refusal(DefinitionReadStatus::kNotANumber, std::move(message));
        }
        read.MarkPositions[marks] = *position;
        read.MarkLabels[marks].Assign(Columns(line, 20, 39));
    }
    read.MarkCount = marks;

    const std::size_t endOfMarks = lineNumber;
    for (int r = 0; r < kTableSize; ++r) {
        read.ValueTable[r] = ParseTableValue(Columns(lines.Line(endOfMarks + kValuesAfterEnd + r), 1, 19));
        read.PositionTable[r] = ParseTablePosition(Columns(lines.Line(endOfMarks + kPositionsAfterEnd + r), 1, 19));
    }

    definition = read;
    return {};
}

DefinitionReadResult ReadDefinitionFile(const std::filesystem::path& path, SensorDefinition& definition) {
    const RegularFile opened = OpenRegularFile(path.c_str());
    const std::string shownPath = Utf8ToWin1252(path.string());
    if (opened.status == RegularFileStatus::kNotARegularFile) {
        return Refusal(DefinitionReadStatus::kNotAFile,
                       "Die Datei \"" + shownPath + "\" ist keine gew\xF6hnliche Datei (sondern ein Ger\xE4t, eine Pipe oder ein Socket) "
                       "und wird nicht gelesen.");
    }
    if (opened.status != RegularFileStatus::kOpened) return CannotOpen(path, opened.error);
    DefinitionLines lines;
    errno = 0;
    if (!lines.ReadFrom(opened.file.get())) return CannotOpen(path, errno);
    if (lines.CutShort()) {
        return Refusal(DefinitionReadStatus::kTooLarge,
                       "Die Datei \"" + shownPath + "\" ist zu gro\xDF f\xFCr eine Definitionsdatei (\xFC" "ber 1 MB).");
    }
    return ParseDefinition(lines, Utf8ToWin1252(path.filename().string()), definition);
}

}  // namespace movrant
