/*
 * Paints the program lines onto a printer with a fixed-pitch 10-point system font, one line per
 * fixed-height row, and starts a new page when the row count reaches the number of rows that fit.
 * Each failure path, whether at the start, on a new page or at the end, returns a German reason
 * from PrinterFailure. For PDF output, PrinterFailure probes the output file itself to get the
 * file system's error.
 */
#include "ui/program/program_printing.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <algorithm>

namespace movrant {
namespace {

// QPrinter says only that it failed. For a PDF file the file system knows
// why; ask it by opening the file the way the printer would have.
QString PrinterFailure(const QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        // Remembers whether the file existed so that the probe removes only a file it created
        // itself.
        const bool existed = QFileInfo::exists(file);
        QFile probe(file);
        // Append mode opens without truncating, so probing an existing file keeps its contents.
        if (!probe.open(QIODevice::Append)) {
            return QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben werden: %2")
                .arg(file, probe.errorString());
        }
        probe.close();
        if (!existed) probe.remove();
    }
    const QString name = printer.printerName().isEmpty() ? QStringLiteral("Drucker") : printer.printerName();
    return QStringLiteral("Der Drucker \u201E%1\u201C ist nicht bereit.").arg(name);
}

}  // namespace

QString PrintProgramLines(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) return PrinterFailure(printer);

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    // The paintable rectangle in device pixels; only its size is used, because painting starts at
    // the painter's origin.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    const qreal lineHeight = metrics.lineSpacing();
    // Example: a 6000-pixel area with 55-pixel spacing fits 109 lines. The minimum of 1 makes sure
    // even a tiny page advances.
    const int linesPerPage = std::max(1, static_cast<int>(area.height() / lineHeight));

    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(metrics.horizontalAdvance(QStringLiteral("    ")));

    QStringList printed = lines;
    // The leading empty string prints a blank first line.
    printed.prepend(QString());
    int row = 0;
    for (const QString& line : printed) {
        if (row == linesPerPage) {
            if (!printer.newPage()) {
                // The painter is ended before the reason is asked for, so the printer is no longer
                // held open.
                painter.end();
                return PrinterFailure(printer);
            }
            row = 0;
        }
        const QRectF box(area.left(), area.top() + row * lineHeight, area.width(), lineHeight);
        painter.drawText(box, line, option);
        ++row;
    }
    if (!painter.end()) return PrinterFailure(printer);
    return {};
}

}  // namespace movrant
