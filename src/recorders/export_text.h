#pragma once
// The recorders' text exports: one line per kept record, columns separated by
// one tab, every line (the last one too) ended by CR LF, no header. The text
// is Windows-1252 (numbers and separators are ASCII). Numbers are written as
// "%f" with two decimals in the user's decimal separator, so that the table
// pastes into a spreadsheet as numbers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "recorders/chart_value.h"
#include "recorders/samples.h"
#include "recorders/yt_channel.h"

namespace movrant::rec {

inline constexpr std::string_view kExportLineEnd = "\r\n";

// Two decimals, halves away from zero on the exact decimal expansion (0.125
// gives "0,13"), `decimalSeparator` as handed in, no thousands separators,
// a leading minus for negative values ("1234,50").
std::string ExportNumber(double value, char decimalSeparator);

// Time in seconds, then per input of the choice in order A..D: a single input
// as its converted value (a definition's unit when it has one), the inputs of
// a two- or four-input choice always in volts.
std::string YtExportLine(const YtSample& sample, YtChannel channel, const InputScales& scales,
                         char decimalSeparator);

// Time in seconds, then the whole input byte as a decimal integer.
std::string BitExportLine(const BitSample& sample, char decimalSeparator);

// The converted value of the X reading of input `inputX` (1..4), then that of
// the Y reading of input `inputY`.
std::string XyExportLine(std::int32_t rawX, int inputX, std::int32_t rawY, int inputY, const InputScales& scales,
                         char decimalSeparator);

// All lines of the kept records, in order; empty for no records.
std::string YtExportText(std::span<const YtSample> samples, YtChannel channel, const InputScales& scales,
                         char decimalSeparator);
std::string BitExportText(std::span<const BitSample> samples, char decimalSeparator);

}  // namespace movrant::rec
