#pragma once
// The read-out of the two measuring cursors: for each the time (on the X-Y
// page the record's number and its X value) and the value of every shown
// input in its unit, then between them Δt, the Δ of each value and the mean
// slope Δvalue/Δt. German notation, decimal comma.
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

#include "ui/analysis/cursor_source.h"

namespace movrant::ui {

// The record each cursor reads; nothing for a cursor not placed or with no
// record to read.
using CursorRecords = std::array<std::optional<std::size_t>, 2>;

// A reading as the read-out writes it: two decimals (three for seconds).
QString ReadoutNumber(double value, const QString& unit);

// One line per placed cursor, then the differences when both are placed.
// `numbered` names the record by its number (the X-Y page, whose records
// have no time).
QStringList ReadoutLines(const PageRecords& records, const CursorRecords& at, bool numbered);

}  // namespace movrant::ui
