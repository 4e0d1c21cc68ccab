/*
 * Builds every page of the editor's tab widget: nine statement pages, then the loop and if
 * condition controls, each wrapped in a block page, then the run page. A single OkButtons counter
 * is passed through all of them in that order, so the OK buttons are numbered across the statement
 * pages and both condition controls alike. Every operand box gets tag 1 or 2, which the editor
 * uses to find it on its page.
 */
#include "ui/program/editor_pages.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <array>

#include "ui/program/editor_page_builder.h"
#include "program/editor_tabs.h"

namespace movrant {
namespace {

using Width = EditorPageBuilder::Width;

// Output and input numbers 0 to 7; the Ausgang page adds "Zufallswert" as a ninth choice.
const QStringList kOutputNumbers = {"0", "1", "2", "3", "4", "5", "6", "7"};
const QStringList kComparisons = {"=", "<", ">"};
// The clock and pass-count pages list their operators in this order.
const QStringList kComparisonsTimeOrder = {"=", ">", "<"};
// Choices for the second operand of the numeric comparison conditions, which start at a typed
// "255".
const QStringList kConditionOperands = {"Zufallswert", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang", "Eingänge"};

// Hands out the "&OK" buttons' names, Button1 on the first page onward.
class OkButtons {
public:
    explicit OkButtons(const std::function<void()>& onOk) : onOk_(onOk) {}
    EditorPageBuilder Page(const QString& pageName) {
        // Numbering follows call order: the n-th page built gets "Button<n>", e.g. TabSheet7 gets
        // Button1 and TabSheet11, the fourth statement page, gets Button4.
        return EditorPageBuilder(pageName, QStringLiteral("Button%1").arg(next_++), onOk_);
    }

private:
    std::function<void()> onOk_;
    int next_ = 1;
};

// Adds the nine statement pages in tab order; each page's caption is its keyword.
void AddStatementPages(QTabWidget* tabs, OkButtons& ok) {
    tabs->addTab(ok.Page("TabSheet7")
                     .Label("Ausgang")
                     .Pick("CC0001", 1, kOutputNumbers + QStringList{"Zufallswert"})
                     .Label(" = ")
                     .Pick("CC0002", 2, {"O", "I", "T"})
                     .Help({"Beispiel:", "Ausgang 0 = O", "Ausgang Zufallswert = T"})
                     .Finish(),
                 "Ausgang");
    tabs->addTab(ok.Page("TabSheet8")
                     .Label("Ausgänge")
                     .Label(" = ")
                     .Edit("CC0101", 1, {"OIOI", "Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"}, "OIOI")
                     .Help({"Beispiel:", "Ausgänge = OIOI ", "Ausgänge = 15", "Ausgänge = Zahl"})
                     .Finish(),
                 "Ausgänge");
    tabs->addTab(ok.Page("TabSheet10")
                     .Label("Zahl")
                     .Pick("CC0301", 1, {"=", "+", "-", "/", "*"})
                     .Edit("ComboBox2", 2, {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"}, "255")
                     .Help({"Beispiel:", "Zahl = 255", "Zahl + 5", "Zahl / 2"})
                     .Finish(),
                 "Zahl");
    tabs->addTab(ok.Page("TabSheet11")
                     .Label("Warte")
                     .Edit("ComboBox1", 1, {"1.0", "1.5", "2.0", "2.5", "3.0"}, "2")
                     .Label("Sekunden")
                     .Help({"Beispiel:", "Warte 5 Sekunden", "Warte 2,5 Sekunden"})
                     .Finish(),
                 "Warte");
    // The clock, sheet and signal pages carry no operand boxes, only the keyword label and the
    // help text.
    tabs->addTab(ok.Page("TabSheet12")
                     .Label("Uhr Start")
                     .Help({"Startet die Zeitaufnahme (Interner Zeitgeber).", "Abfrage mit Wenn Zeit ...",
                            "Ausgabe mit Schreibe Zeit"})
                     .Finish(),
                 "Uhr Start");
    tabs->addTab(ok.Page("TabSheet13")
                     .Label("Uhr Stop")
                     .Help({"Stoppt Zeitaufnahme.", "Abfrage mit Wenn Zeit ...", "Ausgabe mit Schreibe Zeit"})
                     .Finish(),
                 "Uhr Stop");
    tabs->addTab(ok.Page("TabSheet14").Label("Neues Blatt").Help({"Löscht das Ausgabefenster"}).Finish(),
                 "Neues Blatt");
    tabs->addTab(ok.Page("TabSheet15").Label("SignalTon").Help({"Wiedergabe des Windows-Standard-Signals"}).Finish(),
                 "SignalTon");
    // The one wide box built here: it fills the row's spare width and starts at "Zeit".
    tabs->addTab(ok.Page("TabSheet16")
                     .Label("Schreibe")
                     .Edit("ComboBox3", 1,
                           {"Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"},
                           "Zeit", Width::Wide)
                     .Help({"Schreibt in das Ausgabefenster, z.B.:", "Schreibe Zeit", "Schreibe A-Eingang"})
                     .Finish(),
                 "Schreibe");
}

// Box names of one condition page control, by condition tab; an empty name
// where the page has no such box.
struct ConditionBoxNames {
    // Indexed by ConditionTab value; entry 0, Tastendruck, has no boxes.
    std::array<const char*, editor::kLoopConditionCount> first;
    std::array<const char*, editor::kLoopConditionCount> second;
};

// Index 0 stays empty in both rows because the Tastendruck page has no boxes.
constexpr ConditionBoxNames kLoopBoxes = {
    {"", "cf0101", "CF0201", "CF0301", "CF0601", "CF0701", "CF1001", "CF1101"},
    {"", "ComboBox5", "ComboBox7", "ComboBox9", "ComboBox15", "CF0702", "CF1002", "ComboBox25"}};
// The if control's last entry is empty as well; whether that tab is built depends on the page
// count passed in.
constexpr ConditionBoxNames kIfBoxes = {
    {"", "CF01", "CF02", "CF03", "CF06", "CF07", "CF10", ""},
    {"", "ComboBox6", "ComboBox10", "ComboBox14", "ComboBox21", "CF11", "ComboBox28", ""}};

// Builds `pageCount` condition tabs, at most the eight captions listed, taking each page's caption
// and box names by the same index.
QTabWidget* BuildConditionControl(const QString& name, int pageCount, const ConditionBoxNames& boxes, OkButtons& ok) {
    using editor::ConditionTab;
    auto* tabs = new QTabWidget;
    tabs->setObjectName(name);
    const QStringList captions = {"Tastendruck", "Zahl",    "A-Eingang", "B-Eingang",
                                  "Eingänge",    "Eingang", "Zeit",      "Durchläufe"};
    for (int index = 0; index < pageCount; ++index) {
        // Latin-1 conversion suffices, since the box names in the tables are plain ASCII.
        const QString first = QString::fromLatin1(boxes.first[index]);
        const QString second = QString::fromLatin1(boxes.second[index]);
        // Page names are the control's name plus the index, e.g. "PageControl3Page2" for index 2.
        EditorPageBuilder page = ok.Page(QStringLiteral("%1Page%2").arg(name).arg(index));
        page.Label(captions[index]);
        // Each index is read as a ConditionTab; the four numeric comparisons share one layout.
        switch (static_cast<ConditionTab>(index)) {
            case ConditionTab::Tastendruck: break;
            case ConditionTab::Zahl:
            case ConditionTab::AEingang:
            case ConditionTab::BEingang:
            case ConditionTab::Eingaenge:
                // A comparison operator first, then a typed value starting at 255 or one of the
                // condition operands.
                page.Pick(first, 1, kComparisons).Edit(second, 2, kConditionOperands, "255");
                break;
            case ConditionTab::Eingang:
                // An input number and its state, both picked from lists, with nothing typed.
                page.Pick(first, 1, kOutputNumbers).Label("=").Pick(second, 2, {"O", "I"});
                break;
            case ConditionTab::Zeit:
                // Time and pass count list their operators in the =, >, < order; time defaults to
                // 2 seconds and passes to 10.
                page.Pick(first, 1, kComparisonsTimeOrder).Edit(second, 2, {"3", "4", "5"}, "2").Label("Sekunden");
                break;
            case ConditionTab::Durchlaeufe:
                page.Pick(first, 1, kComparisonsTimeOrder).Edit(second, 2, {"1", "2", "3", "4", "5", "6", "10"}, "10");
                break;
        }
        tabs->addTab(page.Finish(), captions[index]);
    }
    return tabs;
}

// A block page holds only its condition page control, filling the page.
QWidget* BlockPage(const QString& name, QTabWidget* conditions) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(conditions);
    conditions->setParent(page);
    return page;
}

}  // namespace

EditorPages BuildEditorPages(const std::function<void()>& onOk) {
    OkButtons ok(onOk);
    EditorPages pages;
    pages.statements = new QTabWidget;
    pages.statements->setObjectName(QStringLiteral("PageControl2"));
    // Scroll buttons keep every tab reachable when the widget is narrower than all the captions
    // together.
    pages.statements->setUsesScrollButtons(true);
    AddStatementPages(pages.statements, ok);

    // The loop control is built before the if control, so its OK buttons take the lower numbers.
    pages.loopConditions = BuildConditionControl("PageControl3", editor::kLoopConditionCount, kLoopBoxes, ok);
    pages.statements->addTab(BlockPage("TabSheet17", pages.loopConditions), "Wiederhole");
    pages.ifConditions = BuildConditionControl("PageControl4", editor::kIfConditionCount, kIfBoxes, ok);
    pages.statements->addTab(BlockPage("TabSheet18", pages.ifConditions), "Wenn");

    pages.run = BuildRunPage();
    pages.statements->addTab(pages.run.page, "RUN");
    // The run page starts as the current tab, found through EditorTab::Run; the tabs are the nine
    // statement pages, Wiederhole, Wenn, then RUN at index 11.
    pages.statements->setCurrentIndex(static_cast<int>(editor::EditorTab::Run));
    return pages;
}

}  // namespace movrant
