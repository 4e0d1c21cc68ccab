#pragma once
// Draws list items with narrow tab stops, so the nesting tabs of program lines
// show as indentation instead of Qt's default 80-pixel jumps.
#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

namespace movrant {

class TabStopDelegate : public QStyledItemDelegate {
public:
    // `tabChars`: tab stop distance in average character widths of the item font.
    explicit TabStopDelegate(int tabChars, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int TabDistance(const QFont& font) const;

    static constexpr qsizetype kMaxCachedSizes = 4096;

    int tabChars_;
    // Sizes by line text, valid for one font.
    mutable QHash<QString, QSize> cachedSizes_;
    mutable QFont cachedFont_;
};

}  // namespace movrant
