#pragma once
// The list of a recorder page's runs below its controls: a check box that
// shows or hides each run on the chart, its colour, its name and number of
// records, and beside the list rename, note and delete (with a question).
// It is hidden while the page has no runs, so a page without an experiment
// looks as it always did.
#include <QWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace movrant::ui {

class ExperimentQuestions;
class PageRuns;

class RunList final : public QWidget {
    Q_OBJECT
public:
    // `questions`: whoever answers now (the dialogs, or a test).
    RunList(PageRuns& runs, std::function<ExperimentQuestions&()> questions, QWidget* parent = nullptr);

    QListWidget* List = nullptr;
    QToolButton* RenameButton = nullptr;
    QToolButton* NoteButton = nullptr;
    QToolButton* DeleteButton = nullptr;

    // The buttons' commands on the selected run.
    void RenameSelected();
    void NoteSelected();
    void DeleteSelected();

private:
    void Fill();
    void ItemChanged(QListWidgetItem* item);
    // The index of the selected run's row, or -1.
    int SelectedRow() const;

    PageRuns& runs_;
    std::function<ExperimentQuestions&()> questions_;
    bool filling_ = false;
};

}  // namespace movrant::ui
