/*
 * Builds one editor page: the constructor puts the OK button into the row, each chained call
 * appends to that row or, for Help, below it, and Finish adds the stretches and hands out the
 * page, which has no parent.
 */
#include "ui/program/editor_page_builder.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/program/box_tags.h"

namespace movrant {
namespace {

constexpr int kOkWidth = 75;
constexpr int kNarrowEditChars = 10;

QComboBox* NewBox(QWidget* page, const QString& name, int tag, const QStringList& items) {
    auto* box = new QComboBox(page);
    box->setObjectName(name);
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SetTag(box, tag);
    return box;
}

}  // namespace

EditorPageBuilder::EditorPageBuilder(const QString& pageName, const QString& okName,
                                     const std::function<void()>& onOk)
    : page_(new QWidget), column_(new QVBoxLayout(page_)), row_(new QHBoxLayout) {
    page_->setObjectName(pageName);
    column_->setContentsMargins(6, 6, 6, 4);
    column_->setSpacing(4);
    column_->addLayout(row_);
    row_->setSpacing(6);

    auto* ok = new QPushButton(QObject::tr("&OK"), page_);
    ok->setObjectName(okName);
    ok->setFixedWidth(kOkWidth);
    // With `page_` as the context, the connection ends with the page; `onOk` is captured by copy.
    QObject::connect(ok, &QPushButton::clicked, page_, [onOk] { onOk(); });
    row_->addWidget(ok);
    row_->addSpacing(4);
}

EditorPageBuilder& EditorPageBuilder::Label(const QString& text) {
    row_->addWidget(new QLabel(text, page_));
    return *this;
}

EditorPageBuilder& EditorPageBuilder::Pick(const QString& name, int tag, const QStringList& items) {
    QComboBox* box = NewBox(page_, name, tag, items);
    // A pick starts with no item selected, so its text stays empty until a value is put in.
    box->setCurrentIndex(-1);
    row_->addWidget(box);
    return *this;
}

EditorPageBuilder& EditorPageBuilder::Edit(const QString& name, int tag, const QStringList& items,
                                           const QString& text, Width width) {
    QComboBox* box = NewBox(page_, name, tag, items);
    box->setEditable(true);
    // Typed operands are taken as typed: not added to the items, not completed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // With no item current, the box shows only `text`, e.g. "255", rather than its first item.
    box->setCurrentIndex(-1);
    box->setEditText(text);
    if (width == Width::Narrow) {
        // A narrow box is sized for ten characters instead of its longest item.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kNarrowEditChars);
    }
    if (width == Width::Wide) {
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row_->addWidget(box, 1);
        rowStretches_ = true;
    } else {
        row_->addWidget(box);
    }
    return *this;
}

EditorPageBuilder& EditorPageBuilder::Help(const QStringList& lines) {
    auto* help = new QLabel(lines.join(QLatin1Char('\n')), page_);
    help->setObjectName(page_->objectName() + QStringLiteral("Help"));
    help->setTextFormat(Qt::PlainText);
    // The theme's highlight colour stands in for the active-caption colour.
    help->setForegroundRole(QPalette::Highlight);
    column_->addWidget(help);
    return *this;
}

QWidget* EditorPageBuilder::Finish() {
    // A trailing stretch packs the row at the left unless a wide box already takes the spare room;
    // the column's stretch keeps the row and the help at the top.
    if (!rowStretches_) row_->addStretch(1);
    column_->addStretch(1);
    return page_;
}

}  // namespace movrant
