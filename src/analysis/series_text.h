#pragma once
// A series from the text the recorders' exports write ("Kopieren als Text",
// movrant-cli record): one record a line, columns separated by one tab,
// numbers with either decimal separator, lines ended by CR LF or LF, and one
// empty line between the sweeps of a continuous recording. There is no header
// line, so a line that is not numbers is refused, naming the line.
#include <string_view>

#include "analysis/outcome.h"
#include "analysis/series.h"

namespace movrant::analysis {

// Columns counted from 1, as a spreadsheet shows the pasted table.
struct SeriesColumns {
    int x = 1;
    int y = 2;
};

// The `sweep`-th block of records (from 1). Every line of every block is
// checked, so a damaged file is refused whichever sweep is asked for. Refusals
// name the line (from 1) and quote the text that is not a number.
Outcome<Series> ParseSeriesText(std::string_view text, SeriesColumns columns, int sweep = 1);

}  // namespace movrant::analysis
