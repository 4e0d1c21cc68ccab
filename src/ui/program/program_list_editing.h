#pragma once
// Insertion and deletion on the program list, following the editor's rules:
// new lines go in front of the current line, indented for where they land;
// deletion takes the selected run from the current line down and never
// removes "PROGRAMM" or the last line.
#include <string_view>

#include "program/editor_indent.h"

class QListWidget;

namespace movrant {

// `statement` is Windows-1252; an empty one inserts nothing. Afterwards the
// line the statement was put in front of is the only selected and the current
// one, so the next insertion follows this one.
void InsertStatement(QListWidget& list, std::string_view statement);

// Inserts a whole loop or if block; an empty condition inserts nothing. The
// "Bis" or "Sonst" line becomes selected and current, so the next statement
// goes into the loop body or the then part.
void InsertBlock(QListWidget& list, editor::BlockKind kind, std::string_view condition);

// Deletes the current line and the unbroken run of selected lines below it,
// then selects the line now at the current line's place.
void DeleteLines(QListWidget& list);

}  // namespace movrant
