#pragma once
// Everything the experiment commands ask the user or tell them, behind one
// interface, so that tests answer in place of the dialogs.
#include <QString>

#include <optional>

class QWidget;

namespace movrant::ui {

class ExperimentQuestions {
public:
    enum class Unsaved { kSave, kDiscard, kCancel };

    virtual ~ExperimentQuestions() = default;
    // The unnamed experiment holds runs that were never saved.
    virtual Unsaved AskUnsaved() = 0;
    // An unnamed experiment of an earlier session is there: true restores it.
    virtual bool AskRestore(const QString& started, int runs) = 0;
    // Empty: cancelled.
    virtual QString AskSavePath() = 0;
    virtual QString AskOpenPath() = 0;
    virtual bool AskDeleteRun(const QString& name) = 0;
    // A text to edit; nothing when cancelled.
    virtual std::optional<QString> AskText(const QString& title, const QString& label, const QString& text,
                                           bool multiline) = 0;
    virtual void Tell(const QString& message) = 0;
};

// The dialogs, over `window`.
class DialogQuestions final : public ExperimentQuestions {
public:
    explicit DialogQuestions(QWidget* window) : window_(window) {}
    Unsaved AskUnsaved() override;
    bool AskRestore(const QString& started, int runs) override;
    QString AskSavePath() override;
    QString AskOpenPath() override;
    bool AskDeleteRun(const QString& name) override;
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& text,
                                   bool multiline) override;
    void Tell(const QString& message) override;

private:
    QWidget* window_;
};

}  // namespace movrant::ui
