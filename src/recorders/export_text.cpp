/*
 * Builds the recorders' tab-separated export lines and whole export texts. The per-record
 * appenders write the time in seconds and then the record's columns into a shared string. Both the
 * single-line functions and the whole-text loops go through them, so a line built alone matches
 * the same record's line in a full export. Every number passes through ExportNumber.
 */
#include "recorders/export_text.h"

#include "common/rounding.h"

namespace movrant::rec {
namespace {

constexpr char kTab = '\t';

double Seconds(std::int32_t timeMs) { return static_cast<double>(timeMs) / 1000.0; }

void AppendYtLine(std::string& out, const YtSample& sample, YtChannel channel, const InputScales& scales,
                  char sep) {
    out += ExportNumber(Seconds(sample.TimeMs), sep);
    const int single = YtSingleInput(channel);
    const unsigned inputs = YtChannelInputs(channel);
    for (int input = 1; input <= 4; ++input) {
        // Bit input-1 of the channel's mask selects an input: a mask of 0b0101 exports A, then C,
        // and skips B and D.
        if ((inputs & (1u << (input - 1))) == 0) continue;
        const std::int32_t raw = sample.Raw(input);
        // Only a choice where YtSingleInput is nonzero converts through a definition; choices of
        // several inputs stay in volts.
        const double value =
            single != 0 ? ConvertedValue(raw, input, scales) : Volts(raw, scales.countsPerVolt);
        out += kTab;
        out += ExportNumber(value, sep);
    }
    out += kExportLineEnd;
}

void AppendBitLine(std::string& out, const BitSample& sample, char sep) {
    out += ExportNumber(Seconds(sample.TimeMs), sep);
    out += kTab;
    // The whole input word is written as a signed decimal integer, including bits above the eight
    // that are drawn.
    out += std::to_string(sample.Inputs);
    out += kExportLineEnd;
}

}  // namespace

std::string ExportNumber(double value, char decimalSeparator) { return FormatFixed(value, 2, decimalSeparator); }

std::string YtExportLine(const YtSample& sample, YtChannel channel, const InputScales& scales,
                         char decimalSeparator) {
    std::string line;
    AppendYtLine(line, sample, channel, scales, decimalSeparator);
    return line;
}

std::string BitExportLine(const BitSample& sample, char decimalSeparator) {
    std::string line;
    AppendBitLine(line, sample, decimalSeparator);
    return line;
}

std::string XyExportLine(std::int32_t rawX, int inputX, std::int32_t rawY, int inputY, const InputScales& scales,
                         char decimalSeparator) {
    std::string line = ExportNumber(ConvertedValue(rawX, inputX, scales), decimalSeparator);
    line += kTab;
    line += ExportNumber(ConvertedValue(rawY, inputY, scales), decimalSeparator);
    line += kExportLineEnd;
    return line;
}

std::string YtExportText(std::span<const YtSample> samples, YtChannel channel, const InputScales& scales,
                         char decimalSeparator) {
    std::string text;
    // The reserve is only a size guess per line; longer lines just make the string grow again.
    text.reserve(samples.size() * 48);
    for (const YtSample& s : samples) AppendYtLine(text, s, channel, scales, decimalSeparator);
    return text;
}

std::string BitExportText(std::span<const BitSample> samples, char decimalSeparator) {
    std::string text;
    text.reserve(samples.size() * 16);
    for (const BitSample& s : samples) AppendBitLine(text, s, decimalSeparator);
    return text;
}

}  // namespace movrant::rec
