#pragma once
// A sensor definition as a run keeps it: the bytes of its file, read back
// into the record that was in force.
#include <filesystem>

#include "definitions/definition_reader.h"
#include "definitions/sensor_definition.h"
#include "experiment/run_settings.h"

namespace movrant::exp {

// Reads the .def file at `path` for input `input` (1..4), with the reader's
// own refusals and messages, into `definition`, and its bytes into `kept`,
// which give exactly that record again (ParseRunDefinition). A file that
// changes while it is read is read again, once.
DefinitionReadResult ReadRunDefinition(const std::filesystem::path& path, int input, SensorDefinition& definition,
                                       RunDefinition& kept);

// The record a kept definition gives; false when its bytes are no definition.
bool ParseRunDefinition(const RunDefinition& kept, SensorDefinition& definition);

}  // namespace movrant::exp
