/*
 * Paints program-list items with tab stops a few average character widths apart. The style still
 * draws the background, selection and focus frame, and the delegate draws the text on top.
 * sizeHint measures with the same tab distance and margins that paint uses, so the width it
 * reports matches the drawn text. The measured sizes are cached by line text for a single font.
 */
#include "ui/program/tab_stop_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

namespace movrant {

TabStopDelegate::TabStopDelegate(int tabChars, QObject* parent) : QStyledItemDelegate(parent), tabChars_(tabChars) {}

int TabStopDelegate::TabDistance(const QFont& font) const {
    // With tabChars 2 and an average character width of 7 px, the stops fall every 14 px.
    return tabChars_ * QFontMetrics(font).averageCharWidth();
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Clearing the text keeps the style from drawing it a second time with its default tab stops.
    opt.text.clear();

    // The style draws background, selection and focus frame; the text is ours.
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const bool selected = opt.state & QStyle::State_Selected;
    // Disabled wins over active. An enabled item in a window without focus uses the inactive
    // colours.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTabStopDistance(TabDistance(opt.font));

    // The focus-frame margin plus one pixel on each side. sizeHint adds the same amount twice to
    // the width.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Lines are never wrapped, so the clip stops a long line from spilling past its item
    // rectangle.
    painter->setClipRect(opt.rect);
    painter->drawText(QRectF(opt.rect.adjusted(margin, 0, -margin, 0)), text, textOption);
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The list asks for the size of a line on every change of its selection,
    // and a running program changes the selection with every line it runs:
    // measure each text once.
    const QString text = index.data(Qt::DisplayRole).toString();
    // The cache is emptied when the font changes or when it holds more than kMaxCachedSizes
    // entries. This bounds its size while a program's lines keep changing.
    if (option.font != cachedFont_ || cachedSizes_.size() > kMaxCachedSizes) {
        cachedSizes_.clear();
        cachedFont_ = option.font;
    }
    if (const auto known = cachedSizes_.constFind(text); known != cachedSizes_.constEnd()) return *known;

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics metrics(opt.font);
    // Measured with TextExpandTabs and the same tab distance as paint, so the tabs widen the line
    // exactly as they are drawn.
    const int width = metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, opt.text, TabDistance(opt.font)).width();
    // Only the height comes from the base class; the width is replaced below.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(width + 2 * (QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1));
    cachedSizes_.insert(text, size);
    return size;
}

}  // namespace movrant
