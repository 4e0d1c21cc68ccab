/*
 * Reads a definition file twice: once through the definition reader, and once as raw bytes that
 * are parsed again. The result is kept only when both reads give the same record, so the kept
 * bytes reproduce it exactly.
 */
#include "experiment/run_definition_file.h"

#include <cerrno>
#include <system_error>

#include "common/regular_file.h"
#include "common/text_codec.h"
#include "definitions/definition_lines.h"

namespace movrant::exp {
namespace {

// The bytes the reader can use: no more than DefinitionLines::kMaxBytes.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    const RegularFile opened = OpenRegularFile(path.c_str());
    if (opened.status != RegularFileStatus::kOpened) return false;
    // A file longer than kMaxBytes gives only its first kMaxBytes; the buffer then shrinks to what
    // fread returned.
    bytes.resize(DefinitionLines::kMaxBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), opened.file.get()));
    return std::ferror(opened.file.get()) == 0;
}

}  // namespace

bool ParseRunDefinition(const RunDefinition& kept, SensorDefinition& definition) {
    return ParseDefinition(DefinitionLines::FromText(kept.fileText), Utf8ToWin1252(kept.fileName), definition)
        .Loaded();
}

DefinitionReadResult ReadRunDefinition(const std::filesystem::path& path, int input, SensorDefinition& definition,
                                       RunDefinition& kept) {
    // Any refusal of the reader returns at once; only a disagreement between the two reads is
    // tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SensorDefinition read{};
        const DefinitionReadResult result = ReadDefinitionFile(path, read);
        if (!result.Loaded()) return result;
        RunDefinition bytes{input, path.filename().string(), {}};
        SensorDefinition again{};
        if (ReadBytes(path, bytes.fileText) && ParseRunDefinition(bytes, again) && again == read) {
            definition = read;
            kept = std::move(bytes);
            return result;
        }
    }
    // Reported as kCannotOpen once both tries disagreed.
    return {DefinitionReadStatus::kCannotOpen,
            "Die Datei \"" + Utf8ToWin1252(path.string()) + "\" \xE4ndert sich, w\xE4hrend sie gelesen wird."};
}

}  // namespace movrant::exp
