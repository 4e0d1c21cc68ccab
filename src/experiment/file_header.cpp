/*
 * Reads the first 100 bytes through a plain file handle and judges them against the SQLite header
 * layout, filling the size and the format version. Checks go from coarse to fine: too short, wrong
 * magic, a foreign application id, an invalid page size, a length that does not fit the pages,
 * then a missing version. The first check that fails decides the problem.
 */
#include "experiment/file_header.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/regular_file.h"
#include "experiment/experiment_format.h"

namespace movrant::exp {
namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr std::string_view kMagic{"SQLite format 3\0", 16};

std::uint32_t BigEndian(const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    // Most significant byte first: the bytes 02 00 give 512.
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

FileProblem InspectHeader(const std::string& path, bool walPresent, HeaderFacts& facts) {
    const RegularFile opened = OpenRegularFile(path.c_str());
    if (opened.status == RegularFileStatus::kNotARegularFile) return {OpenProblem::kNotAFile};
    if (opened.status != RegularFileStatus::kOpened) {
        if (opened.error == ENOENT) return {OpenProblem::kMissing};
        if (opened.error == EISDIR) return {OpenProblem::kNotAFile};
        return {OpenProblem::kCannotOpen, std::strerror(opened.error)};
    }
    facts.size = opened.size;
    std::array<unsigned char, kHeaderSize> header{};
    const std::size_t got = std::fread(header.data(), 1, header.size(), opened.file.get());
    const std::string_view start(reinterpret_cast<const char*>(header.data()), got);

    if (got < kHeaderSize) {
        // The beginning of a database cut short is still recognisable.
        const bool databaseStart = got > 0 && kMagic.starts_with(start.substr(0, kMagic.size()));
        return {databaseStart ? OpenProblem::kTruncated : OpenProblem::kNotExperiment};
    }
    if (!start.starts_with(kMagic)) return {OpenProblem::kNotExperiment};

    // Offset 68: application id; 60: user_version; both big-endian.
    if (BigEndian(&header[68], 4) != kApplicationId) return {OpenProblem::kForeign};
    facts.formatVersion = static_cast<std::int32_t>(BigEndian(&header[60], 4));

    // Offset 16: page size, 1 meaning 65536; a power of two from 512.
    std::uint32_t pageSize = BigEndian(&header[16], 2);
    // The 2-byte field cannot hold 65536, so the value 1 stands for it.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return {OpenProblem::kDamaged, "die Seitengröße im Dateikopf ist ungültig"};
    // Example: with 4096-byte pages, a file of 10000 bytes leaves a remainder and is cut off.
    if (!walPresent && facts.size % pageSize != 0) return {OpenProblem::kTruncated};
    // Offset 28: the size in pages, trusted only while the change counter
    // (24) and the version-valid-for number (92) agree.
    const std::uint32_t pages = BigEndian(&header[28], 4);
    // Example: 3 pages of 4096 bytes need 12288 bytes; a shorter file is truncated, but only while
    // the two counters agree.
    if (!walPresent && pages != 0 && BigEndian(&header[24], 4) == BigEndian(&header[92], 4) &&
        facts.size < static_cast<std::uint64_t>(pages) * pageSize) {
        return {OpenProblem::kTruncated};
    }
    // Checked last, so a cut-off file is reported as truncated even when its version field is 0.
    if (facts.formatVersion < 1) return {OpenProblem::kDamaged, "im Dateikopf fehlt die Formatversion"};
    return {};
}

}  // namespace movrant::exp
