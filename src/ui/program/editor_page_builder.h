#pragma once
// Lays out one editor page: "&OK" at the left, then the
// keyword, the operand boxes and their labels in one row, and an optional help
// text below. Boxes stay direct children of the page, where Button1Click and
// line loading look for them by tag.
#include <QString>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace movrant {

class EditorPageBuilder {
public:
    enum class Width { Fit, Narrow, Wide };

    EditorPageBuilder(const QString& pageName, const QString& okName, const std::function<void()>& onOk);

    EditorPageBuilder& Label(const QString& text);
    // Drop-down list whose text is always one of its items; starts without a
    // selection until the window applies its first choices.
    EditorPageBuilder& Pick(const QString& name, int tag, const QStringList& items);
    // Box whose text can also be typed freely; starts with `text`.
    EditorPageBuilder& Edit(const QString& name, int tag, const QStringList& items, const QString& text,
                            Width width = Width::Narrow);
    // Example lines under the row, in the highlight colour of the theme.
    EditorPageBuilder& Help(const QStringList& lines);

    QWidget* Finish();

private:
    QWidget* page_;
    QVBoxLayout* column_;
    QHBoxLayout* row_;
    bool rowStretches_ = false;
};

}  // namespace movrant
