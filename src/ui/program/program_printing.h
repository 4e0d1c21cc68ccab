#pragma once
// "Drucken": the program as plain text on a printer (or a PDF file the print
// dialog chose): one empty line, then every line of the program in list order,
// one per printed line, a new page whenever a page is full.
#include <QString>
#include <QStringList>

class QPrinter;

namespace movrant {

// Prints `lines`; returns an empty text on success, otherwise the reason in
// German. Tabs indent by four character widths, as in the list.
QString PrintProgramLines(QPrinter& printer, const QStringList& lines);

}  // namespace movrant
