/*
 * Builds the Programm page: the program list above a vertical splitter that holds the editor tab
 * pages, plus a pop-up menu on the list. The OK handler reads the two tagged boxes of the active
 * editor page, or of the condition sub-page for loops and ifs, builds a line, and inserts it in
 * front of the current one. A double click runs the reverse path: it parses the current line into
 * a page index and values that go back into that page's boxes. The Delete key and the menu entry
 * both delete through DeleteLines. The file actions are created here but connected elsewhere.
 */
#include "ui/program/program_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/program/box_tags.h"
#include "program/editor_builders.h"
#include "program/editor_line_loading.h"
#include "ui/program/editor_pages.h"
#include "ui/program/program_list_box.h"
#include "ui/program/program_list_editing.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

// The editor's form height in pixels; showEvent caps it at half the splitter's height.
constexpr int kEditorHeight = 146;

// Selector boxes that the shown window sets to their first item.
constexpr const char* kFirstChoiceBoxes[] = {"CC0001", "CC0002", "CC0301", "cf0101", "CF0201", "CF0301", "CF0601",
                                             "CF0701", "CF0702", "CF1001", "CF1002", "CF1101", "CF01",   "CF02",
                                             "CF03",   "CF06",   "CF07",   "CF10",   "CF11"};

QAction* AddAction(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

ProgramPage::ProgramPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet6"));

    auto* list = new ProgramListBox;
    ListBox1 = list;
    connect(list, &ProgramListBox::DblClick, this, &ProgramPage::ListBox1DblClick);
    connect(list, &ProgramListBox::KeyUp, this, &ProgramPage::ListBox1KeyUp);
    BuildPopupMenu();

    // The editor pages get the OK handler bound to this page, so each of their OK buttons calls
    // Button1Click.
    EditorPages pages = BuildEditorPages([this] { Button1Click(); });
    PageControl2 = pages.statements;
    PageControl3 = pages.loopConditions;
    PageControl4 = pages.ifConditions;
    Memo1 = pages.run.memo;
    ButtonRUN = pages.run.runButton;
    CheckBox2 = pages.run.markLines;
    Slider1 = pages.run.speed;

    // The list takes what the window gains; the editor keeps its height.
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // With collapsing off, dragging the handle cannot shrink either pane to nothing.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(ListBox1);
    Splitter1->addWidget(PageControl2);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Splitter1);
}

void ProgramPage::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Lschen2 = AddAction(PopupMenu1, QStringLiteral("Lschen2"), tr("Zeile Löschen"));
    PopupMenu1->addSeparator();
    Neu1 = AddAction(PopupMenu1, QStringLiteral("Neu1"), tr("&Neu"));
    PopupMenu1->addSeparator();
    ffnen1_ = AddAction(PopupMenu1, QStringLiteral("ffnen1"), tr("Öffnen ..."));
    Speichern1 = AddAction(PopupMenu1, QStringLiteral("Speichern1"), tr("Speichern ..."));
    PopupMenu1->addSeparator();
    Drucken1 = AddAction(PopupMenu1, QStringLiteral("Drucken1"), tr("Drucken"));
    connect(Lschen2, &QAction::triggered, this, &ProgramPage::Lschen2Click);

    // The click position is mapped from the viewport to screen coordinates. The signal fires only
    // under the CustomContextMenu policy that SetListMenuAutoPopup sets.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos)); });
    SetListMenuAutoPopup(true);
}

void ProgramPage::SetListMenuAutoPopup(bool on) {
    // Under NoContextMenu no request signal is sent, so a right click shows nothing.
    ListBox1->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

bool ProgramPage::ListMenuAutoPopup() const { return ListBox1->contextMenuPolicy() == Qt::CustomContextMenu; }

void ProgramPage::ApplyShowDefaults() {
    for (const char* name : kFirstChoiceBoxes) {
        // Boxes are found by object name anywhere beneath PageControl2; a name that is not found
        // is skipped.
        auto* box = PageControl2->findChild<QComboBox*>(QLatin1String(name));
        if (!box) continue;
        box->setCurrentIndex(0);
        // An edit box that already stood on item 0 still shows its first item.
        if (box->isEditable()) box->setEditText(box->itemText(0));
    }
    ListBox1->clear();
    ListBox1->addItems({QStringLiteral("PROGRAMM"), QStringLiteral("ENDE.")});
    // With row 1 current, the next insertion goes in front of "ENDE.", inside the program.
    ListBox1->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
}

void ProgramPage::Button1Click() {
    using editor::EditorTab;
    // The tab index is cast straight to EditorTab, so the tab order in PageControl2 must match
    // that enumeration.
    const auto tab = static_cast<EditorTab>(PageControl2->currentIndex());
    const auto operands = [](const QWidget* page) {
        return std::pair{FromQString(BoxTextWithTag(page, 1)), FromQString(BoxTextWithTag(page, 2))};
    };
    // Loops and ifs take their operands from the active page of their condition control, not from
    // the editor page.
    if (tab == EditorTab::Wiederhole || tab == EditorTab::Wenn) {
        const bool loop = tab == EditorTab::Wiederhole;
        const QTabWidget* conditions = loop ? PageControl3 : PageControl4;
        const auto [t1, t2] = operands(conditions->currentWidget());
        const auto condition = static_cast<editor::ConditionTab>(conditions->currentIndex());
        InsertBlock(*ListBox1, loop ? editor::BlockKind::Loop : editor::BlockKind::If,
                    editor::BuildCondition(condition, t1, t2));
    } else if (tab != EditorTab::Run) {
        const auto [t1, t2] = operands(PageControl2->currentWidget());
        InsertStatement(*ListBox1, editor::BuildStatement(tab, t1, t2));
    }
}

void ProgramPage::ListBox1DblClick() {
    if (ListBox1->count() == 0) return;
    // With no current row (-1), the first line is loaded.
    const int row = std::max(ListBox1->currentRow(), 0);
    std::vector<std::string> captions;
    for (int index = 0; index < PageControl2->count(); ++index) {
        // The tab captions are passed so that the planner can match a line to its editor page.
        captions.push_back(FromQString(PageControl2->tabText(index)));
    }

    const auto load = editor::PlanLineLoad(FromQString(ListBox1->item(row)->text()), captions);
    // A line the planner cannot place leaves the editor as it was.
    if (!load) return;
    PageControl2->setCurrentIndex(load->page);
    const QWidget* page = PageControl2->currentWidget();
    for (std::size_t k = 0; k < load->values.size(); ++k) {
        // Value k goes into the box tagged k+1; a value with no matching box is dropped.
        if (QComboBox* box = BoxWithTag(page, static_cast<int>(k) + 1)) PutBoxValue(box, ToQString(load->values[k]));
    }
}

void ProgramPage::ListBox1KeyUp(int key) {
    if (key == Qt::Key_Delete) DeleteLines(*ListBox1);
}

void ProgramPage::Lschen2Click() { DeleteLines(*ListBox1); }

void ProgramPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Splitter sizes set before the first layout would be scaled; place the
    // editor at its form height once the splitter knows its own height.
    if (!editorHeightPlaced_) {
        // The flag is set first, so later shows keep any sizes the user has dragged.
        editorHeightPlaced_ = true;
        const int total = Splitter1->height() - Splitter1->handleWidth();
        // Example: a 400-pixel splitter with a 5-pixel handle gives total 395 and editor min(146,
        // 197) = 146, leaving 249 for the list. At 200 pixels, total is 195 and the editor gets
        // 97.
        const int editor = std::min(kEditorHeight, total / 2);
        Splitter1->setSizes({total - editor, editor});
    }
}

}  // namespace movrant
