/*
 * Reads a whole series file into memory and parses it with ParseSeriesText, prefixing every
 * refusal with the quoted path. OpenRegularFile turns away devices, pipes and sockets and reports
 * the size. The 64 MB limit is checked against that size before reading and again while reading.
 * Read errors are refused with the system's message.
 */
#include "analysis/series_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/regular_file.h"

namespace movrant::analysis {
namespace {

// Uses German quotation marks, low opening and high closing.
std::string Quoted(const std::string& path) { return "„" + path + "“"; }

Outcome<Series> Refused(const std::string& path, const std::string& why) {
    return Outcome<Series>::Refused(Quoted(path) + " " + why);
}

}  // namespace

Outcome<Series> ReadSeriesFile(const std::string& path, SeriesColumns columns, int sweep) {
    const RegularFile opened = OpenRegularFile(path.c_str());
    if (opened.status == RegularFileStatus::kNotARegularFile) {
        return Refused(path, "ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Socket) und wird nicht gelesen.");
    }
    if (opened.status != RegularFileStatus::kOpened) {
        return Refused(path, std::string("kann nicht gelesen werden: ") + std::strerror(opened.error));
    }
    // Ties the message text to the constant: changing the limit stops the build until the text is
    // updated.
    static_assert(kMaxSeriesFileBytes == 64ull * 1024 * 1024, "the message names the limit");
    const std::string tooLarge = "ist zu groß: erlaubt sind höchstens 64 MB.";
    if (opened.size > kMaxSeriesFileBytes) return Refused(path, tooLarge);

    std::string bytes;
    // The reported size is at most the limit here, so the reservation stays bounded; the loop
    // below still enforces the limit itself.
    bytes.reserve(static_cast<std::size_t>(opened.size));
    char buffer[65536];
    std::size_t n = 0;
    // A file that grows while it is read stops at the limit all the same.
    while ((n = std::fread(buffer, 1, sizeof buffer, opened.file.get())) > 0) {
        // The check comes before appending, so the buffer never holds more than the limit.
        if (bytes.size() + n > kMaxSeriesFileBytes) return Refused(path, tooLarge);
        bytes.append(buffer, n);
    }
    if (std::ferror(opened.file.get())) {
        // fread need not set errno; when errno is zero, EIO's message is shown.
        return Refused(path, std::string("kann nicht gelesen werden: ") + std::strerror(errno != 0 ? errno : EIO));
    }
    Outcome<Series> parsed = ParseSeriesText(bytes, columns, sweep);
    // The parser's own reason follows the path and this phrase.
    if (!parsed) return Refused(path, "wird nicht gelesen: " + parsed.message());
    return parsed;
}

}  // namespace movrant::analysis
