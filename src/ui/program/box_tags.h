#pragma once
// The editor finds a page's operand boxes by their tag (1 = first operand,
// 2 = second) among the page's direct children, as the page builder sets them.
#include <QString>

class QComboBox;
class QObject;
class QWidget;

namespace movrant {

void SetTag(QObject* object, int tag);
int TagOf(const QObject* object);  // 0 when the object has no tag

// The combo box with `tag` directly on `page`, or nullptr.
QComboBox* BoxWithTag(const QWidget* page, int tag);

// Text shown in the box with `tag` on `page`; empty when there is none.
QString BoxTextWithTag(const QWidget* page, int tag);

// Puts a loaded value into a box: an edit box takes the text, a pick box
// selects the item equal to it ignoring letter case, or none when no item is.
void PutBoxValue(QComboBox* box, const QString& value);

}  // namespace movrant
