/*
 * Connects the experiment session to the main window. It builds the Versuch menu, gives each
 * recorder page a PageRuns and a RunList, and routes the menu commands, the window closing and the
 * startup recovery through the session. All questions and notices go through questions_, and each
 * command that would drop unsaved runs passes through SettleUnsaved first. Pages live in pages_,
 * one per attached page, and are looked up by run kind.
 */
#include "ui/experiment/experiment_window.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>

#include "ui/experiment/experiment_questions.h"
#include "ui/experiment/experiment_session.h"
#include "ui/experiment/run_list.h"
#include "ui/experiment/utf8_text.h"
#include "ui/qt_text.h"
#include "ui/recorders/recorder_seams.h"
#include "ui/recorders/sweep_control.h"
#include "ui/recorders/xy_control.h"

namespace movrant::ui {

// One attached recorder page: its run kind, the PageRuns it owns, and the RunList widget, whose Qt
// parent is the page's splitter.
struct ExperimentWindow::Page {
    exp::RunKind kind;
    std::unique_ptr<PageRuns> runs;
    RunList* list = nullptr;
};

namespace {

constexpr int kStatusMessageMs = 5000;

// Shows an ISO timestamp as day.month.year, hour:minute; text that does not parse is shown as
// stored.
QString StartedText(const std::string& iso) {
    const QDateTime when = QDateTime::fromString(FromUtf8(iso), Qt::ISODate);
    return when.isValid() ? when.toString(QStringLiteral("dd.MM.yyyy, HH:mm")) : FromUtf8(iso);
}

}  // namespace

ExperimentWindow::ExperimentWindow(QMainWindow& window, const QString& unnamedFolder, PageRuns::ContextSource context,
                                   QObject* parent)
    : QObject(parent),
      window_(window),
      context_(std::move(context)),
      session_(std::make_unique<ExperimentSession>(unnamedFolder)),
      questions_(std::make_unique<DialogQuestions>(&window)) {
    Menu = window_.menuBar()->addMenu(QStringLiteral("&Versuch"));
    Menu->setObjectName("VersuchMenu");
    NewAction = Menu->addAction(QStringLiteral("Neuer Versuch"), this, &ExperimentWindow::NewExperiment);
    OpenAction = Menu->addAction(QStringLiteral("Versuch öffnen …"), this, &ExperimentWindow::OpenExperiment);
    SaveAsAction = Menu->addAction(QStringLiteral("Versuch speichern unter …"), this, [this] { SaveExperimentAs(); });
    Menu->addSeparator();
    NoteAction = Menu->addAction(QStringLiteral("Notiz …"), this, &ExperimentWindow::EditNote);
    NewAction->setShortcut(QKeySequence::New);
    OpenAction->setShortcut(QKeySequence::Open);
    SaveAsAction->setShortcut(QKeySequence::SaveAs);
}

// The runs end (and their writers go) before the file that holds them.
ExperimentWindow::~ExperimentWindow() {
    pages_.clear();
    session_.reset();
}

void ExperimentWindow::SetQuestions(std::unique_ptr<ExperimentQuestions> questions) {
    questions_ = std::move(questions);
}

void ExperimentWindow::Tell(const QString& message) {
    // An empty message means success, so callers can pass their message out-parameter on without
    // checking it.
    if (!message.isEmpty()) questions_->Tell(message);
}

ExperimentWindow::Page* ExperimentWindow::Attach(exp::RunKind kind, const RecorderPageParts& parts) {
    auto page = std::make_unique<Page>();
    page->kind = kind;
    // Problems reach Tell, which uses whichever questions_ is set at that moment.
    page->runs = std::make_unique<PageRuns>(*session_, kind, parts.chart, context_,
                                            [this](const QString& message) { Tell(message); });
    // RunList gets a getter rather than the object, so a later SetQuestions also reaches lists
    // already built.
    page->list = new RunList(*page->runs, [this]() -> ExperimentQuestions& { return *questions_; }, parts.splitter);
    parts.splitter->addWidget(page->list);
    parts.splitter->setStretchFactor(parts.splitter->indexOf(page->list), 0);
    // Under "Kopieren als Text", the other copy of text.
    auto* copyAll = new QAction(QStringLiteral("Alle gezeigten Läufe als Text kopieren"), parts.copyMenu);
    copyAll->setObjectName(QStringLiteral("CopyShownRuns"));
    const QList<QAction*> items = parts.copyMenu->actions();
    // items.value(2) is the third existing action, or null when there are fewer; with null,
    // insertAction appends at the end.
    parts.copyMenu->insertAction(items.value(2), copyAll);
    connect(copyAll, &QAction::triggered, this, [this, kind] { CopyShownRuns(kind); });
    pages_.push_back(std::move(page));
    // The pointer stays valid as pages_ grows, because the vector moves the unique_ptrs, not the
    // Page objects.
    return pages_.back().get();
}

void ExperimentWindow::AttachSweepPage(SweepControl& control, exp::RunKind kind, const RecorderPageParts& parts) {
    control.SetRunObserver(Attach(kind, parts)->runs.get());
}

void ExperimentWindow::AttachXyPage(XyControl& control, const RecorderPageParts& parts) {
    control.SetRunObserver(Attach(exp::RunKind::kXy, parts)->runs.get());
}

PageRuns* ExperimentWindow::Runs(exp::RunKind kind) const {
    for (const auto& page : pages_) {
        if (page->kind == kind) return page->runs.get();
    }
    return nullptr;
}

RunList* ExperimentWindow::List(exp::RunKind kind) const {
    for (const auto& page : pages_) {
        if (page->kind == kind) return page->list;
    }
    return nullptr;
}

bool ExperimentWindow::SettleUnsaved() {
    // Nothing is asked when there is no unnamed experiment or it holds no runs or notes.
    if (!session_->HasUnsaved()) return true;
    switch (questions_->AskUnsaved()) {
        // The command goes on only if a path was chosen and the copy succeeded; cancelling the
        // save dialog cancels the whole command.
        case ExperimentQuestions::Unsaved::kSave: return SaveExperimentAs();
        // Discarding deletes the unnamed file now, before the command goes on.
        case ExperimentQuestions::Unsaved::kDiscard: session_->Close(true); return true;
        case ExperimentQuestions::Unsaved::kCancel: return false;
    }
    return false;
}

void ExperimentWindow::NewExperiment() {
    if (!SettleUnsaved()) return;
    // The next recording makes the new unnamed experiment.
    session_->Close(true);
}

void ExperimentWindow::OpenExperiment() {
    const QString path = questions_->AskOpenPath();
    // The file is chosen before unsaved runs are settled, so cancelling the file dialog asks
    // nothing. A failed Open leaves whatever SettleUnsaved left open and only shows the message.
    if (path.isEmpty() || !SettleUnsaved()) return;
    QString message;
    session_->Open(path, &message);
    Tell(message);
}

bool ExperimentWindow::SaveExperimentAs() {
    const QString path = questions_->AskSavePath();
    if (path.isEmpty()) return false;
    QString message;
    const bool saved = session_->SaveAs(path, &message);
    Tell(message);
    return saved;
}

void ExperimentWindow::EditNote() {
    QString problem;
    // Editing a note with nothing open creates the unnamed experiment, so a note can exist before
    // any run, and HasUnsaved then counts it.
    exp::ExperimentFile* file = session_->File() ? session_->File() : session_->FileForRecording(&problem);
    if (!file) {
        Tell(problem);
        return;
    }
    const auto info = file->Info();
    const std::optional<QString> notes =
        questions_->AskText(QStringLiteral("Notiz zum Versuch"), QStringLiteral("Notiz:"),
                            info.value ? FromUtf8(info.value->notes) : QString(), true);
    // nullopt means cancelled and leaves the notes unchanged; an accepted empty text clears them.
    if (!notes) return;
    if (const exp::FileProblem failed = file->SetNotes(ToUtf8(*notes)))
        Tell(FromUtf8(exp::ProblemMessage(failed, file->Path())));
}

bool ExperimentWindow::CopyShownRuns(exp::RunKind kind) {
    PageRuns* runs = Runs(kind);
    // A kind with no page, or a page with no shown readable runs, yields empty text, which is
    // reported in the status bar rather than in a dialog.
    const std::string text = runs ? runs->ShownRunsText(ExportDecimalSeparator()) : std::string();
    if (text.empty()) {
        window_.statusBar()->showMessage(QStringLiteral("Keine Messwerte zum Kopieren."), kStatusMessageMs);
        return false;
    }
    QGuiApplication::clipboard()->setText(ToQString(text));
    return true;
}

bool ExperimentWindow::MayClose() {
    if (!SettleUnsaved()) return false;
    // After SettleUnsaved, an unnamed experiment still open holds nothing unsaved, so Close(true)
    // deletes it; a named file is only closed.
    session_->Close(true);
    return true;
}

void ExperimentWindow::OfferLeftBehind() {
    bool restored = false;
    for (const QString& path : session_->LeftBehind()) {
        // Each candidate is opened for writing, which also shows whether another running instance
        // holds it.
        exp::ExperimentFile::Opened opened =
            exp::ExperimentFile::Open(QFile::encodeName(path).toStdString(), exp::ExperimentFile::Access::kWrite);
        // Another Movrant records into it: it is that one's.
        if (opened.problem.kind == exp::OpenProblem::kInUse || opened.problem.kind == exp::OpenProblem::kAlreadyOpen)
            continue;
        // Any other refusal is reported, and the file stays on disk.
        if (!opened.file) {
            Tell(FromUtf8(exp::ProblemMessage(opened.problem, path.toStdString())));
            continue;
        }
        const auto runs = opened.file->Runs();
        const auto info = opened.file->Info();
        const int count = runs.value ? static_cast<int>(runs.value->size()) : 0;
        const bool noted = info.value && !info.value->notes.empty();
        const QString started = info.value ? StartedText(info.value->created) : QString();
        // The file is released before the session opens it again through Restore, or before
        // DeleteFile removes it.
        opened.file.reset();
        // Leftovers with no runs and no notes are deleted without a question.
        if (count == 0 && !noted) {
            ExperimentSession::DeleteFile(path);
            continue;
        }
        // One is restored; the others wait for the next start.
        if (restored) continue;
        // Declining deletes the file. After a failed restore, restored stays false, so the next
        // candidate is offered.
        if (!questions_->AskRestore(started, count)) {
            ExperimentSession::DeleteFile(path);
            continue;
        }
        QString message;
        restored = session_->Restore(path, &message);
        Tell(message);
    }
}

}  // namespace movrant::ui
