/*
 * Parses tab-separated text into the series of one sweep. LineReader hands out lines, FindField
 * cuts out the x and y fields, and ScanField reads them as decimals, while LineName and Quotation
 * build the refusal messages. An empty line ends a block, and the next non-empty line opens the
 * following block, counted from 1. Every record of every block is parsed, but only those of the
 * requested block are kept, so a bad field anywhere refuses the whole text.
 */
#include "analysis/series_text.h"

#include <algorithm>
#include <string>

#include "common/decimal_text.h"
#include "common/text_codec.h"

namespace movrant::analysis {
namespace {

// At most this many characters are quoted before the rest is replaced by an ellipsis.
constexpr std::size_t kQuotedCharacters = 24;

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Sequence length from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx gives 2,
        // 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or 0xF8 and above gives 0,
        // which fails, as does a sequence running past the end or one whose following bytes are
        // not 10xxxxxx.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// The text that stopped the reader, as a short, printable UTF-8 quotation: a
// file may be UTF-8 or Windows-1252 (or not text at all).
std::string Quotation(std::string_view field) {
    // Bytes that are not well-formed UTF-8 are converted from Windows-1252 before quoting.
    std::string text = IsUtf8(field) ? std::string(field) : Win1252ToUtf8(field);
    std::string out = "„";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Characters are counted at their lead bytes, so a multi-byte character counts once. The
        // 25th character is replaced by the ellipsis, so a 30-character field shows its first 24
        // characters.
        if ((c & 0xC0) != 0x80 && ++characters > kQuotedCharacters) {
            out += "…";
            break;
        }
        // Control bytes below 0x20 and DEL show as '?', so a CR or other control byte in the field
        // is not copied into the message.
        out.push_back(c < 0x20 || c == 0x7F ? '?' : text[i]);
    }
    out += "“";
    return out;
}

std::string LineName(std::size_t line) { return "Zeile " + std::to_string(line); }

// Either separator: the exports write the user's, a spreadsheet may write the other.
ScannedDecimal ScanField(std::string_view field) {
    // A field containing a comma is scanned with ',' as its separator, and any other field with
    // '.'.
    return ScanDecimal(field, field.find(',') != std::string_view::npos ? ',' : '.');
}

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line without its LF or CR LF; false at the end. A last line
    // without a line end counts; the empty piece after a final line end does not.
    bool Next(std::string_view& line) {
        // After text ending in LF, pos_ equals the size, so no empty piece after the final line
        // end is returned.
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Steps past the LF. At a last line without one, this puts pos_ one past the size, which
        // the check above also treats as the end.
        pos_ = end + 1;
        // Empty lines are counted too, so Number() is the 1-based line number in the file that the
        // messages name.
        ++number_;
        return true;
    }
    std::size_t Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// The field of `column` (from 1), or nothing when the line has fewer.
bool FindField(std::string_view line, int column, std::string_view& field) {
    std::size_t start = 0;
    // Skips column - 1 tabs, and a line with fewer tabs lacks the column. An empty field between
    // two tabs is still found, with empty text.
    for (int c = 1; c < column; ++c) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return false;
        start = tab + 1;
    }
    const std::size_t tab = line.find('\t', start);
    // The field runs to the next tab, or to the line's end for the last column.
    field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    return true;
}

// Tabs plus one is the field count as FindField splits, so "1\t2" has 2 columns.
std::size_t ColumnCount(std::string_view line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1; }

}  // namespace

Outcome<Series> ParseSeriesText(std::string_view text, SeriesColumns columns, int sweep) {
    // Sweep and columns count from 1, and zero or negative values are refused before any line is
    // read.
    if (sweep < 1) return Outcome<Series>::Refused("Die Durchläufe werden ab 1 gezählt.");
    if (columns.x < 1 || columns.y < 1) return Outcome<Series>::Refused("Die Spalten werden ab 1 gezählt.");
    Series series;
    LineReader lines(text);
    std::string_view line;
    int block = 0;           // the block the current run of records belongs to
    bool inBlock = false;
    bool anyRecord = false;
    while (lines.Next(line)) {
        // Several empty lines in a row, or empty lines before the first record, open no empty
        // blocks.
        if (line.empty()) {
            inBlock = false;
            continue;
        }
        // With records, an empty line and then records again, block becomes 2 at the first line of
        // the second run.
        if (!inBlock) {
            ++block;
            inBlock = true;
        }
        anyRecord = true;
        double values[2] = {0.0, 0.0};
        const int wanted[2] = {columns.x, columns.y};
        for (int k = 0; k < 2; ++k) {
            std::string_view field;
            if (!FindField(line, wanted[k], field)) {
                const std::size_t have = ColumnCount(line);
                return Outcome<Series>::Refused(LineName(lines.Number()) + " hat nur " + std::to_string(have) +
                                                (have == 1 ? " Spalte" : " Spalten") + ", gebraucht wird Spalte " +
                                                std::to_string(wanted[k]) + ".");
            }
            const ScannedDecimal number = ScanField(field);
            if (number.status == DecimalStatus::kOverflow) {
                return Outcome<Series>::Refused(LineName(lines.Number()) + ", Spalte " + std::to_string(wanted[k]) +
                                                ": " + Quotation(field) + " ist zu groß für eine Zahl.");
            }
            // An underflow is accepted with whatever value the scan returned; any other status
            // apart from a value is refused.
            if (number.status != DecimalStatus::kValue && number.status != DecimalStatus::kUnderflow) {
                return Outcome<Series>::Refused(LineName(lines.Number()) + ", Spalte " + std::to_string(wanted[k]) +
                                                ": " + Quotation(field) + " ist keine Zahl.");
            }
            values[k] = number.value;
        }
        // Records of other blocks are checked but not kept.
        if (block == sweep) series.push_back(values[0], values[1]);
    }
    // Reached when the text is empty or holds only empty lines.
    if (!anyRecord) return Outcome<Series>::Refused("Die Datei enthält keine Zahlen.");
    // Asking for sweep 3 of a two-block file gives "Die Datei enthält nur 2 Durchläufe, nicht 3."
    if (sweep > block) {
        return Outcome<Series>::Refused("Die Datei enthält " + std::string(block == 1 ? "nur einen Durchlauf" : "nur " + std::to_string(block) + " Durchläufe") +
                                        ", nicht " + std::to_string(sweep) + ".");
    }
    return Outcome<Series>::Ok(std::move(series));
}

}  // namespace movrant::analysis
