/*
 * Answers the experiment's questions from public fields a test sets beforehand, and records what
 * each question was asked and each message told, so a test sets its answers, acts, then checks the
 * counts and lists.
 */
#pragma once
// The experiment's questions answered by a test, with what was asked and told.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "ui/experiment/experiment_questions.h"

namespace movrant::test {

class ScriptedQuestions final : public ui::ExperimentQuestions {
public:
    // Returned as set on every call; changing a field between calls changes only the later
    // answers.
    Unsaved unsaved = Unsaved::kCancel;
    bool restore = true;
    QString savePath;
    QString openPath;
    bool deleteRun = false;
    std::optional<QString> text;

    // Filled in call order; AskSavePath, AskOpenPath and AskText answer without leaving any trace.
    int unsavedAsked = 0;
    std::vector<int> restoreAsked;  // the runs each offer named
    QStringList deleteAsked;
    QStringList told;

    Unsaved AskUnsaved() override {
        ++unsavedAsked;
        return unsaved;
    }
    bool AskRestore(const QString&, int runs) override {
        restoreAsked.push_back(runs);
        return restore;
    }
    QString AskSavePath() override { return savePath; }
    QString AskOpenPath() override { return openPath; }
    bool AskDeleteRun(const QString& name) override {
        deleteAsked << name;
        return deleteRun;
    }
    std::optional<QString> AskText(const QString&, const QString&, const QString&, bool) override { return text; }
    void Tell(const QString& message) override { told << message; }
};

}  // namespace movrant::test
