/*
 * Formats cursor readings as text with a decimal comma. For each placed cursor it builds a line of
 * its record's x and every input value, then a line of the differences from cursor 1 to cursor 2
 * with each input's mean slope.
 */
#include "ui/analysis/cursor_readout.h"

#include "analysis/number_text.h"

namespace movrant::ui {
namespace {

// Three spaces separate the parts of each line.
const QString kGap = QStringLiteral("   ");

QString Slope(double dy, double dx, const RecordValues& y, const RecordValues& x) {
    const QString name = QStringLiteral("\u0394%1/\u0394%2 = ").arg(y.name, x.name);
    const QString unit = QStringLiteral("%1/%2").arg(y.unit, x.unit);
    // Cursors on the same x give no slope, so an en dash stands in for it instead of dividing by
    // zero.
    if (dx == 0.0) return name + QStringLiteral("\u2013");
    // The slope gets four significant digits rather than fixed decimals, since its size depends on
    // both units.
    return name + QString::fromStdString(analysis::FormatSignificant(dy / dx, 4, ',')) + QLatin1Char(' ') + unit;
}

}  // namespace

QString ReadoutNumber(double value, const QString& unit) {
    const int decimals = unit == QLatin1String("s") ? 3 : 2;
    QString text = QString::number(value, 'f', decimals);
    // A tiny negative that rounds to zero would print as "-0.00"; when every character but the
    // sign and the point is a zero, the sign is dropped. For example, -0.001 gives "0,00".
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2) text.remove(0, 1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

QStringList ReadoutLines(const PageRecords& records, const CursorRecords& at, bool numbered) {
    QStringList lines;
    for (std::size_t c = 0; c < at.size(); ++c) {
        // The records may have shrunk since the index was found, so an index past the end is
        // skipped rather than read.
        if (!at[c] || *at[c] >= records.size()) continue;
        const std::size_t i = *at[c];
        QStringList parts{QStringLiteral("Cursor %1:").arg(c + 1)};
        if (numbered) parts << QStringLiteral("Punkt %1").arg(i + 1);
        parts << QStringLiteral("%1 = %2").arg(records.x.name, ReadoutNumber(records.x.values[i], records.x.unit));
        for (const RecordValues& input : records.inputs)
            parts << QStringLiteral("%1 = %2").arg(input.name, ReadoutNumber(input.values[i], input.unit));
        lines << parts.join(kGap);
    }
    // Differences need both cursors on valid records; otherwise only the per-cursor lines are
    // returned.
    if (!at[0] || !at[1] || *at[0] >= records.size() || *at[1] >= records.size()) return lines;
    const std::size_t a = *at[0], b = *at[1];
    // Differences are cursor 2 minus cursor 1, so they turn negative when cursor 2 lies to the
    // left.
    const double dx = records.x.values[b] - records.x.values[a];
    QStringList parts{QStringLiteral("\u0394%1 = %2").arg(records.x.name, ReadoutNumber(dx, records.x.unit))};
    for (const RecordValues& input : records.inputs) {
        const double dy = input.values[b] - input.values[a];
        parts << QStringLiteral("\u0394%1 = %2").arg(input.name, ReadoutNumber(dy, input.unit));
        parts << Slope(dy, dx, input, records.x);
    }
    lines << parts.join(kGap);
    return lines;
}

}  // namespace movrant::ui
