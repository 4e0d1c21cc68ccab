#pragma once
// The experiment in the window: the "Versuch" menu, a run list on each
// recorder page, the pages' recordings kept as runs, the question when the
// window closes with unsaved runs and the offer of an unnamed experiment an
// earlier session left behind.
//
// The items are in a "Versuch" menu in a menu bar of their own: the window's
// only other menu is the status bar's pop-up, which a teacher finds only by
// chance, while a menu at the top left is where everyone looks for opening
// and saving.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "ui/experiment/page_runs.h"

class QAction;
class QMainWindow;
class QMenu;
class QSplitter;
class TDefDiagram;

namespace movrant::ui {

class ExperimentQuestions;
class ExperimentSession;
class RunList;
class SweepControl;
class XyControl;

// One recorder page as the experiment needs it.
struct RecorderPageParts {
    TDefDiagram* chart = nullptr;
    QSplitter* splitter = nullptr;  // the run list goes below the controls
    QMenu* copyMenu = nullptr;      // gets "Alle gezeigten Läufe als Text kopieren"
};

class ExperimentWindow final : public QObject {
    Q_OBJECT
public:
    ExperimentWindow(QMainWindow& window, const QString& unnamedFolder, PageRuns::ContextSource context,
                     QObject* parent = nullptr);
    ~ExperimentWindow() override;

    // Makes the page's recordings runs of the experiment and gives it a run list.
    void AttachSweepPage(SweepControl& control, exp::RunKind kind, const RecorderPageParts& parts);
    void AttachXyPage(XyControl& control, const RecorderPageParts& parts);

    // Tests answer in place of the dialogs.
    void SetQuestions(std::unique_ptr<ExperimentQuestions> questions);

    ExperimentSession& Session() { return *session_; }
    PageRuns* Runs(exp::RunKind kind) const;
    RunList* List(exp::RunKind kind) const;

    // The menu items.
    void NewExperiment();
    void OpenExperiment();
    bool SaveExperimentAs();
    void EditNote();
    // "Alle gezeigten Läufe als Text kopieren" of a page; false when there was nothing.
    bool CopyShownRuns(exp::RunKind kind);

    // The window is closing: false when the user wants to stay.
    bool MayClose();
    // At the start: each unnamed experiment an earlier session left behind
    // is offered back (one at most) or discarded; empty ones go unasked.
    void OfferLeftBehind();

    QMenu* Menu = nullptr;
    QAction* NewAction = nullptr;
    QAction* OpenAction = nullptr;
    QAction* SaveAsAction = nullptr;
    QAction* NoteAction = nullptr;

private:
    struct Page;
    Page* Attach(exp::RunKind kind, const RecorderPageParts& parts);
    // Asks about unsaved runs before they would go: false to stay.
    bool SettleUnsaved();
    void Tell(const QString& message);

    QMainWindow& window_;
    PageRuns::ContextSource context_;
    std::unique_ptr<ExperimentSession> session_;
    std::unique_ptr<ExperimentQuestions> questions_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace movrant::ui
