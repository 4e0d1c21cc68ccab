// The page as it is laid out: names, kinds, items, texts and tags of the
// editor's boxes, the tabs, the run controls, the list's menu, and that every
// page fits the editor's height without cutting anything off.
#include <QAction>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>

#include "program_page_fixture.h"
#include "ui/program/box_tags.h"

namespace movrant {
namespace {

struct BoxCase {
    const char* name;
    const char* pageName;  // the box is a direct child of this page
    int tag;
    bool editable;
    QStringList items;
    QString shownText;  // after the window was shown
};

// Output numbers "0" to "7", shared by both output boxes of "Ausgang" (which adds "Zufallswert")
// and by the "Eingang" condition pages.
const QStringList kOutputs = {"0", "1", "2", "3", "4", "5", "6", "7"};
const QStringList kCompare = {"=", "<", ">"};
// Unlike kCompare, the time and pass comparisons list ">" before "<", so the two lists cannot be
// swapped.
const QStringList kCompareTime = {"=", ">", "<"};
// Operands for the right-hand side of conditions. The editable boxes that carry them still show
// "255", which is typed text rather than one of these items.
const QStringList kOperands = {"Zufallswert", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang", "Eingänge"};
const QStringList kSeconds = {"3", "4", "5"};
const QStringList kPasses = {"1", "2", "3", "4", "5", "6", "10"};

// Rows are grouped by page, usually a left pick box with tag 1 and a right box with tag 2. Pick
// boxes show one of their own items, while editable boxes may show text outside their list, e.g.
// ComboBox3 shows "Zeit" although its items start with "Zahl". CF1002 and ComboBox28 hold the same
// kSeconds items and both start as "2", but only CF1002 switches to its first item "3" on show.
const BoxCase kBoxes[] = {
    {"CC0001", "TabSheet7", 1, false, kOutputs + QStringList{"Zufallswert"}, "0"},
    {"CC0002", "TabSheet7", 2, false, {"O", "I", "T"}, "O"},
    {"CC0101", "TabSheet8", 1, true, {"OIOI", "Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang"}, "OIOI"},
    {"CC0301", "TabSheet10", 1, false, {"=", "+", "-", "/", "*"}, "="},
    {"ComboBox2", "TabSheet10", 2, true, {"Zufallswert", "A-Eingang", "B-Eingang", "Eingänge"}, "255"},
    {"ComboBox1", "TabSheet11", 1, true, {"1.0", "1.5", "2.0", "2.5", "3.0"}, "2"},
    {"ComboBox3", "TabSheet16", 1, true,
     {"Zahl", "Zufallswert", "Eingänge", "A-Eingang", "B-Eingang", "C-Eingang", "D-Eingang"}, "Zeit"},
    {"cf0101", "PageControl3Page1", 1, false, kCompare, "="},
    {"ComboBox5", "PageControl3Page1", 2, true, kOperands, "255"},
    {"CF0201", "PageControl3Page2", 1, false, kCompare, "="},
    {"ComboBox7", "PageControl3Page2", 2, true, kOperands, "255"},
    {"CF0301", "PageControl3Page3", 1, false, kCompare, "="},
    {"ComboBox9", "PageControl3Page3", 2, true, kOperands, "255"},
    {"CF0601", "PageControl3Page4", 1, false, kCompare, "="},
    {"ComboBox15", "PageControl3Page4", 2, true, kOperands, "255"},
    {"CF0701", "PageControl3Page5", 1, false, kOutputs, "0"},
    {"CF0702", "PageControl3Page5", 2, false, {"O", "I"}, "O"},
    {"CF1001", "PageControl3Page6", 1, false, kCompareTime, "="},
    {"CF1002", "PageControl3Page6", 2, true, kSeconds, "3"},  // first choice replaces its "2"
    {"CF1101", "PageControl3Page7", 1, false, kCompareTime, "="},
    {"ComboBox25", "PageControl3Page7", 2, true, kPasses, "10"},
    {"CF01", "PageControl4Page1", 1, false, kCompare, "="},
    {"ComboBox6", "PageControl4Page1", 2, true, kOperands, "255"},
    {"CF02", "PageControl4Page2", 1, false, kCompare, "="},
    {"ComboBox10", "PageControl4Page2", 2, true, kOperands, "255"},
    {"CF03", "PageControl4Page3", 1, false, kCompare, "="},
    {"ComboBox14", "PageControl4Page3", 2, true, kOperands, "255"},
    {"CF06", "PageControl4Page4", 1, false, kCompare, "="},
    {"ComboBox21", "PageControl4Page4", 2, true, kOperands, "255"},
    {"CF07", "PageControl4Page5", 1, false, kOutputs, "0"},
    {"CF11", "PageControl4Page5", 2, false, {"O", "I"}, "O"},
    {"CF10", "PageControl4Page6", 1, false, kCompareTime, "="},
    {"ComboBox28", "PageControl4Page6", 2, true, kSeconds, "2"},  // not among the first choices
};

// Collects the item texts in index order so a whole list is compared by one EXPECT_EQ; an empty
// box gives an empty list, and order differences fail.
QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// SCOPED_TRACE names the box in any failure, and ASSERT_NE ends the test at the first missing box
// because the checks below dereference it.
TEST_F(ProgramPageTest, EveryBoxHasItsPageKindItemsTagAndShownText) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        QComboBox* box = Box(c.name);
        ASSERT_NE(box, nullptr);
        // The parent must be the page itself, not a container inside it, which keeps the page's
        // geometry checks valid for the box.
        EXPECT_EQ(box->parent()->objectName(), c.pageName);
        EXPECT_EQ(TagOf(box), c.tag);
        EXPECT_EQ(box->isEditable(), c.editable);
        EXPECT_EQ(Items(box), c.items);
        EXPECT_EQ(box->currentText(), c.shownText);
    }
}

// Built without the fixture, this page is never shown, so its show defaults are not applied: the
// pick box has no current item (-1), CF1002 still holds the "2" that showing replaces with "3",
// and the list is still empty.
TEST(ProgramPageBeforeShowTest, PickBoxesWaitForTheirFirstChoice) {
    ProgramPage fresh;
    EXPECT_EQ(fresh.findChild<QComboBox*>("CC0001")->currentIndex(), -1);
    EXPECT_EQ(fresh.findChild<QComboBox*>("CF1002")->currentText(), "2");
    EXPECT_EQ(fresh.listBox1()->count(), 0);
}

TEST_F(ProgramPageTest, ShownPageHoldsANewProgramWithTheLastLineSelected) {
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
    // Row 1 is "ENDE.", and it is both the current row and the only selected one.
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(SelectedRows(), QList<int>{1});
    // Showing again starts over instead of adding a second pair of lines.
    page.ApplyShowDefaults();
    EXPECT_EQ(Lines(), (QStringList{"PROGRAMM", "ENDE."}));
}

TEST_F(ProgramPageTest, TabsInFormOrderWithRunActive) {
    // Reads tab captions in index order so a whole tab bar is compared at once.
    const auto captions = [](const QTabWidget* tabs) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        return texts;
    };
    // Twelve tabs: index 9 is "Wiederhole", 10 is "Wenn", and 11, the last, is "RUN", whose page
    // TabSheet19 is expected to be current.
    EXPECT_EQ(captions(page.pageControl2()),
              (QStringList{"Ausgang", "Ausgänge", "Zahl", "Warte", "Uhr Start", "Uhr Stop", "Neues Blatt", "SignalTon",
                           "Schreibe", "Wiederhole", "Wenn", "RUN"}));
    // Both condition tab widgets share these seven captions; only the loop's pageControl3 adds
    // "Durchläufe" as an eighth tab.
    const QStringList conditions = {"Tastendruck", "Zahl", "A-Eingang", "B-Eingang", "Eingänge", "Eingang", "Zeit"};
    EXPECT_EQ(captions(page.pageControl3()), conditions + QStringList{"Durchläufe"});
    EXPECT_EQ(captions(page.pageControl4()), conditions);
    EXPECT_EQ(page.pageControl2()->currentWidget()->objectName(), "TabSheet19");
    // TabSheet17, the "Wiederhole" page at index 9, is the one that must host pageControl3.
    EXPECT_EQ(page.pageControl2()->widget(9)->objectName(), "TabSheet17");
    EXPECT_EQ(page.pageControl3()->parent()->objectName(), "TabSheet17");
    EXPECT_EQ(page.pageControl4()->parent()->objectName(), "TabSheet18");
}

TEST_F(ProgramPageTest, RunTabHoldsTheRunControlsInTheirStartState) {
    QWidget* run = page.findChild<QWidget*>("TabSheet19");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isAncestorOf(page.memo1()));
    EXPECT_TRUE(page.memo1()->isReadOnly());
    EXPECT_EQ(page.memo1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(page.buttonRUN()->objectName(), "ButtonRUN");
    EXPECT_EQ(page.buttonRUN()->text(), "&Start");
    EXPECT_EQ(page.checkBox2()->text(), "&Markiert");
    EXPECT_TRUE(page.checkBox2()->isChecked());
    // Range 0 to 5 with the start value 5, the end farthest from "Turbo".
    const QSlider* slider = page.slider1();
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->value(), 5);
    const QLabel* turbo = nullptr;
    const QLabel* program = nullptr;
    // The two labels are found by their text among all descendants of the run tab, so both must
    // exist before their geometry is compared.
    for (const QLabel* label : run->findChildren<QLabel*>()) {
        if (label->text() == "Turbo") turbo = label;
        if (label->text() == "Programm") program = label;
    }
    ASSERT_NE(turbo, nullptr);
    ASSERT_NE(program, nullptr);
    // Position 0 ("Turbo", no pause) is the top end, right under its label.
    EXPECT_TRUE(slider->invertedAppearance());
    // Widget y grows downward, so a bottom smaller than the other widget's top means the label
    // lies above it without overlap.
    EXPECT_LT(turbo->geometry().bottom(), slider->geometry().top());
    EXPECT_LT(program->geometry().bottom(), page.buttonRUN()->geometry().top());
}

TEST_F(ProgramPageTest, ListIsBoldMultiSelectWithItsMenu) {
    EXPECT_TRUE(List().font().bold());
    EXPECT_EQ(List().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(List().contextMenuPolicy(), Qt::CustomContextMenu);

    QStringList entries;
    QStringList names;
    // Separators are recorded as "-" so the menu's grouping is checked too; object names are taken
    // only from real entries, giving five names for five entries.
    for (const QAction* action : page.popupMenu1()->actions()) {
        entries << (action->isSeparator() ? "-" : action->text());
        if (!action->isSeparator()) names << action->objectName();
    }
    EXPECT_EQ(entries, (QStringList{"Zeile Löschen", "-", "&Neu", "-", "Öffnen ...", "Speichern ...", "-", "Drucken"}));
    EXPECT_EQ(names, (QStringList{"Lschen2", "Neu1", "ffnen1", "Speichern1", "Drucken1"}));
    EXPECT_EQ(page.lschen2(), page.popupMenu1()->actions().at(0));
    EXPECT_EQ(page.drucken1()->objectName(), "Drucken1");

    // Sends a synthetic mouse context-menu event to the list's viewport at (10, 10), notes whether
    // the menu became visible, and hides it again so each call starts from a closed menu.
    const auto rightClick = [this] {
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, List().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(List().viewport(), &event);
        const bool shown = page.popupMenu1()->isVisible();
        page.popupMenu1()->hide();
        return shown;
    };
    EXPECT_TRUE(rightClick());
    // A running program switches the automatic pop-up off.
    page.SetListMenuAutoPopup(false);
    EXPECT_FALSE(page.ListMenuAutoPopup());
    // With the auto pop-up off, the same event leaves the menu hidden; switching it back on
    // restores the pop-up.
    EXPECT_FALSE(rightClick());
    page.SetListMenuAutoPopup(true);
    EXPECT_TRUE(rightClick());
}

TEST_F(ProgramPageTest, StatementPagesCarryTheirHelpTexts) {
    struct HelpCase {
        const char* pageName;
        QString text;
    };
    const HelpCase helps[] = {
        {"TabSheet7", "Beispiel:\nAusgang 0 = O\nAusgang Zufallswert = T"},
        {"TabSheet8", "Beispiel:\nAusgänge = OIOI \nAusgänge = 15\nAusgänge = Zahl"},
        {"TabSheet10", "Beispiel:\nZahl = 255\nZahl + 5\nZahl / 2"},
        {"TabSheet11", "Beispiel:\nWarte 5 Sekunden\nWarte 2,5 Sekunden"},
        {"TabSheet12",
         "Startet die Zeitaufnahme (Interner Zeitgeber).\nAbfrage mit Wenn Zeit ...\nAusgabe mit Schreibe Zeit"},
        {"TabSheet13", "Stoppt Zeitaufnahme.\nAbfrage mit Wenn Zeit ...\nAusgabe mit Schreibe Zeit"},
        {"TabSheet14", "Löscht das Ausgabefenster"},
        {"TabSheet15", "Wiedergabe des Windows-Standard-Signals"},
        {"TabSheet16", "Schreibt in das Ausgabefenster, z.B.:\nSchreibe Zeit\nSchreibe A-Eingang"},
    };
    // Each help label is found by its page name plus the suffix "Help" and must use the Highlight
    // palette role for its text.
    for (const HelpCase& c : helps) {
        SCOPED_TRACE(c.pageName);
        const auto* help = page.findChild<QLabel*>(QString(c.pageName) + "Help");
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), c.text);
        EXPECT_EQ(help->foregroundRole(), QPalette::Highlight);
    }
}

// Every control of every editor page lies inside its page at the window's
// size, and the editor keeps its form height while the list takes the rest.
TEST_F(ProgramPageTest, EveryPageFitsTheEditorWithoutCuttingControls) {
    QTabWidget* editor = page.pageControl2();
    // The editor holds 146 pixels at the fixture's window size.
    EXPECT_EQ(editor->height(), 146);
    const int listHeight = List().height();
    // Enlarging the window keeps the editor at 146 and gives all the extra height to the list;
    // processEvents lets the layout run before heights are read.
    page.resize(600, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->height(), 146);
    EXPECT_GT(List().height(), listHeight);
    // The fit check below runs at this smaller size.
    page.resize(430, 420);
    QCoreApplication::processEvents();

    QList<QTabWidget*> controls = {editor, page.pageControl3(), page.pageControl4()};
    for (QTabWidget* tabs : controls) {
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            // A condition page only gets real geometry while its host editor tab is current, so
            // the editor is switched to 9 for pageControl3 and 10 for pageControl4 on every step.
            if (tabs != editor) editor->setCurrentIndex(tabs == page.pageControl3() ? 9 : 10);
            QCoreApplication::processEvents();
            QWidget* shown = tabs->currentWidget();
            for (QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Hidden children are skipped, and so are the nested tab widgets, which the outer
                // loop visits on their own. The class name is matched exactly.
                if (child->isHidden() || child->metaObject()->className() == QByteArray("QTabWidget")) continue;
                SCOPED_TRACE(shown->objectName().toStdString() + " / " + child->objectName().toStdString() + " " +
                             child->metaObject()->className());
                // Child geometry is in the page's coordinates, the same space as rect(), so
                // containment means no part is cut off; the message gives y and height.
                EXPECT_TRUE(shown->rect().contains(child->geometry()))
                    << "child at " << child->geometry().y() << "+" << child->geometry().height();
                // A control squeezed below its minimum size hint would clip its text even while
                // lying inside the page.
                EXPECT_GE(child->height(), child->minimumSizeHint().height());
            }
        }
    }
}

// The window starts on another page; the editor gets its height when the
// "Programm" page is first shown, not while it lies hidden.
TEST(ProgramPageInWindowTest, EditorTakesItsHeightWhenThePageIsFirstShown) {
    QTabWidget window;
    // The window starts on its first tab, so the program page stays hidden until it is selected
    // below.
    window.resize(438, 440);
    window.addTab(new QWidget, "Ein-/Ausgänge");
    auto* program = new ProgramPage;
    window.addTab(program, "Programm");
    window.show();
    // Waits until the window is really on screen so that selecting the page below goes through a
    // genuine first show.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setCurrentWidget(program);
    QCoreApplication::processEvents();
    // Once the page is shown, the editor has its 146 pixels and the list gets more than that.
    EXPECT_EQ(program->pageControl2()->height(), 146);
    EXPECT_GT(program->listBox1()->height(), 146);
}

}  // namespace
}  // namespace movrant
