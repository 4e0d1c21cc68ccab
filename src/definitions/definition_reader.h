#pragma once
// Reads a sensor definition file (".def") into a SensorDefinition.
//
// Layout, lines and columns counted from 1, N scale marks (0 to 50):
//   1        "Sensor:" in column 1, the sensor name from column 20
//   2, 3     quantity and unit from column 20 (lines 1 to 3 in DOS code page 850)
//   4 to 7   free text
//   8..7+N   one mark per line: position in columns 1 to 19 (decimal comma),
//            label in columns 20 to 39
//   8+N      empty: ends the marks
//   10+N..   256 values for the raw readings 0 to 255
//   268+N..  256 scale positions for the raw readings 0 to 255
#include <filesystem>
#include <string>
#include <string_view>

#include "definitions/definition_lines.h"
#include "definitions/sensor_definition.h"

namespace movrant {

enum class DefinitionReadStatus {
    kLoaded,          // the record now holds the file's content
    kNotADefinition,  // line 1 does not begin with "Sensor:"; refused without a message
    kCannotOpen,      // the file cannot be opened or read; the message gives the system's reason
    kNotANumber,      // a scale-mark position is no number
    kTooManyMarks,    // more scale-mark lines than the record holds
    kNotAFile,        // a device, FIFO or socket: such input may never end
    kTooLarge,        // DefinitionLines::kMaxBytes read and the lines still incomplete
};

struct DefinitionReadResult {
    DefinitionReadStatus status = DefinitionReadStatus::kLoaded;
    // German text for the user, Windows-1252; empty for kLoaded and kNotADefinition.
    std::string message;

    bool Loaded() const { return status == DefinitionReadStatus::kLoaded; }
};

// Reads the file at `path`. `definition` is overwritten whole on success and
// left untouched on every refusal, so a caller may pass its live record.
DefinitionReadResult ReadDefinitionFile(const std::filesystem::path& path, SensorDefinition& definition);

// The same from lines already in memory; `fileName` (Windows-1252, without a
// folder) becomes the record's FileName.
DefinitionReadResult ParseDefinition(const DefinitionLines& lines, std::string_view fileName,
                                     SensorDefinition& definition);

}  // namespace movrant
