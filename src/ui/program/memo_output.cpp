/*
 * Appends each output line to the memo as converted text, or clears it.
 */
#include "ui/program/memo_output.h"

#include <QPlainTextEdit>

#include "ui/qt_text.h"

namespace movrant {

void MemoOutput::AppendLine(std::string_view text) { memo_.appendPlainText(ToQString(text)); }

void MemoOutput::Clear() { memo_.clear(); }

}  // namespace movrant
