/*
 * Shows one recorder page's runs from PageRuns as a checkable list with colour swatches, plus
 * rename, note and delete buttons. Fill rebuilds every item from PageRuns::Rows() at construction
 * and on each RowsChanged. Ticking an item passes the run's id and check state to
 * PageRuns::SetShown. Each button command reads the selected row, asks through the current
 * ExperimentQuestions, and hands the run id to PageRuns. The filling_ flag keeps the list's own
 * rebuild from being mistaken for user clicks.
 */
#include "ui/experiment/run_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/experiment/experiment_questions.h"
#include "ui/experiment/page_runs.h"
#include "ui/experiment/utf8_text.h"

namespace movrant::ui {
namespace {

constexpr int kSwatch = 12;
constexpr int kListHeight = 72;  // three rows: the chart keeps most of the page

// The outline is drawn with kSwatch - 1 because a 1-pixel pen's drawRect covers width + 1 pixels:
// 0..11 stays inside the 12-pixel picture.
QIcon Swatch(const QColor& color) {
    QPixmap picture(kSwatch, kSwatch);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(picture);
}

// A run without an end is still recording. Time and count ends are the normal ones and give no
// text, so only unusual ends get added to a row.
QString EndText(const std::optional<exp::RunEnd>& end) {
    if (!end) return QStringLiteral("läuft");
    switch (*end) {
        case exp::RunEnd::kTime:
        case exp::RunEnd::kCount: return QString();
        case exp::RunEnd::kStopped: return QStringLiteral("gestoppt");
        case exp::RunEnd::kBoardLost: return QStringLiteral("Interface verloren");
        case exp::RunEnd::kAborted: return QStringLiteral("abgebrochen");
    }
    return QString();
}

// Example: run "A", ended after 250 records by stopping, and the page's current run gives "A – 250
// Werte (aktuell), gestoppt". While it records, it gives "A (aktuell), läuft".
QString RowText(const PageRuns::Row& row) {
    // While it records, the count would be out of date at once.
    QString text = row.info.end ? QStringLiteral("%1 – %2 Werte").arg(FromUtf8(row.info.settings.name)).arg(row.info.records)
                                : FromUtf8(row.info.settings.name);
    if (row.current) text += QStringLiteral(" (aktuell)");
    if (const QString end = EndText(row.info.end); !end.isEmpty()) text += QStringLiteral(", ") + end;
    return text;
}

QToolButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

}  // namespace

// The list takes the stretch so the buttons keep their width. Fill runs last so the widget starts
// in step with the runs, and hidden when there are none.
RunList::RunList(PageRuns& runs, std::function<ExperimentQuestions&()> questions, QWidget* parent)
    : QWidget(parent), runs_(runs), questions_(std::move(questions)) {
    setObjectName("RunList");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    List = new QListWidget(this);
    List->setObjectName("RunListItems");
    List->setFixedHeight(kListHeight);
    List->setToolTip(QStringLiteral("Läufe dieses Schreibers: Häkchen zeigt den Lauf im Diagramm."));
    layout->addWidget(List, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    RenameButton = Button(this, "RunRename", QStringLiteral("Umbenennen …"));
    NoteButton = Button(this, "RunNote", QStringLiteral("Notiz …"));
    DeleteButton = Button(this, "RunDelete", QStringLiteral("Löschen …"));
    for (QToolButton* button : {RenameButton, NoteButton, DeleteButton}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(RenameButton, &QToolButton::clicked, this, &RunList::RenameSelected);
    connect(NoteButton, &QToolButton::clicked, this, &RunList::NoteSelected);
    connect(DeleteButton, &QToolButton::clicked, this, &RunList::DeleteSelected);
    connect(List, &QListWidget::itemChanged, this, &RunList::ItemChanged);
    // A double-click runs the same rename command as the button, on the current row.
    connect(List, &QListWidget::itemDoubleClicked, this, [this] { RenameSelected(); });
    connect(&runs_, &PageRuns::RowsChanged, this, &RunList::Fill);
    Fill();
}

// Rebuilds from scratch and keeps the selected index, clamped to the new count. For example, row 2
// selected with 2 rows left becomes row 1; with no rows, or no earlier selection, it becomes -1.
void RunList::Fill() {
    // setCheckState while adding items fires itemChanged. The flag makes ItemChanged ignore those
    // calls so they do not reach SetShown.
    filling_ = true;
    const int selected = List->currentRow();
    List->clear();
    for (const PageRuns::Row& row : runs_.Rows()) {
        auto* item = new QListWidgetItem(RowText(row), List);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
        // The current run is drawn in the pens' colours, the others in their own.
        const bool pens = row.current && !row.info.settings.penColors.empty();
        item->setIcon(Swatch(pens ? QColor::fromRgb(row.info.settings.penColors.front()) : row.color));
        item->setToolTip(FromUtf8(row.info.settings.note));
        // The run id travels with the item, so ItemChanged finds the run by id rather than by list
        // position.
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(row.info.id));
    }
    List->setCurrentRow(std::min(selected, List->count() - 1));
    setVisible(List->count() > 0);
    filling_ = false;
}

// itemChanged also fires for other item changes. Sending the current check state each time just
// repeats the same shown state.
void RunList::ItemChanged(QListWidgetItem* item) {
    if (filling_) return;
    runs_.SetShown(item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked);
}

// Also rejects a current row beyond Rows(), as can happen if the runs change before Fill has
// rebuilt the list.
int RunList::SelectedRow() const {
    const int row = List->currentRow();
    return row >= 0 && row < static_cast<int>(runs_.Rows().size()) ? row : -1;
}

void RunList::RenameSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    const PageRuns::Row& run = runs_.Rows()[static_cast<std::size_t>(row)];
    // The id is read before the question, and the call afterwards uses it rather than the row
    // reference.
    const exp::RunId id = run.info.id;
    const std::optional<QString> name = questions_().AskText(
        QStringLiteral("Lauf umbenennen"), QStringLiteral("Name des Laufs:"), FromUtf8(run.info.settings.name), false);
    // Cancelled, empty or blank answers change nothing, and names are stored trimmed. Rename's
    // result is not needed here because it reports its own refusal.
    if (name && !name->trimmed().isEmpty()) runs_.Rename(id, name->trimmed());
}

void RunList::NoteSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    const PageRuns::Row& run = runs_.Rows()[static_cast<std::size_t>(row)];
    const exp::RunId id = run.info.id;
    const std::optional<QString> note = questions_().AskText(
        QStringLiteral("Notiz zum Lauf"), FromUtf8(run.info.settings.name) + QStringLiteral(":"),
        FromUtf8(run.info.settings.note), true);
    // Unlike a name, a note may be empty, which replaces the old note with nothing.
    if (note) runs_.SetNote(id, *note);
}

void RunList::DeleteSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    const PageRuns::Row& run = runs_.Rows()[static_cast<std::size_t>(row)];
    const exp::RunId id = run.info.id;
    // The run is deleted only when the question is answered yes.
    if (questions_().AskDeleteRun(FromUtf8(run.info.settings.name))) runs_.Delete(id);
}

}  // namespace movrant::ui
