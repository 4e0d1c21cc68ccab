/*
 * Keeps an operand box's tag as a dynamic Qt property on the object, and finds a box by that tag
 * among a page's direct children.
 */
#include "ui/program/box_tags.h"

#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace movrant {
namespace {
constexpr char kTagProperty[] = "Tag";
}

void SetTag(QObject* object, int tag) { object->setProperty(kTagProperty, tag); }

int TagOf(const QObject* object) { return object->property(kTagProperty).toInt(); }

QComboBox* BoxWithTag(const QWidget* page, int tag) {
    // Only direct children are searched, so a box inside a nested page control is not found from
    // the outer page; when tags repeat, the first match wins.
    for (QComboBox* box : page->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
        if (TagOf(box) == tag) return box;
    }
    return nullptr;
}

QString BoxTextWithTag(const QWidget* page, int tag) {
    const QComboBox* box = BoxWithTag(page, tag);
    return box ? box->currentText() : QString();
}

void PutBoxValue(QComboBox* box, const QString& value) {
    if (box->isEditable()) {
        box->setEditText(value);
    } else {
        // MatchFixedString compares whole texts without regard to case.
        box->setCurrentIndex(box->findText(value, Qt::MatchFixedString));
    }
}

}  // namespace movrant
