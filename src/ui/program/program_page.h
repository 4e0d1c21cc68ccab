#pragma once
// Content of the main window's "Programm" page (TabSheet6): the program list
// ListBox1 with its pop-up menu, and under a splitter the editor pages with the
// "RUN" tab. The list is the program; the editor's handlers build, load and
// delete its lines. File commands, the run controls' behaviour and key states
// for running programs are connected by the window.
#include <QWidget>

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSplitter;
class QTabWidget;

namespace movrant {

class ProgramPage : public QWidget {
    Q_OBJECT
public:
    explicit ProgramPage(QWidget* parent = nullptr);

    // The page's share of the window being shown: first choices in the
    // editor's selector boxes, and a new program "PROGRAMM" / "ENDE." with
    // "ENDE." selected and current.
    void ApplyShowDefaults();

    QListWidget* listBox1() const { return ListBox1; }
    QMenu* popupMenu1() const { return PopupMenu1; }
    QAction* lschen2() const { return Lschen2; }  // "Zeile Löschen", connected here
    QAction* neu1() const { return Neu1; }
    QAction* ffnen1() const { return ffnen1_; }
    QAction* speichern1() const { return Speichern1; }
    QAction* drucken1() const { return Drucken1; }
    QTabWidget* pageControl2() const { return PageControl2; }
    QTabWidget* pageControl3() const { return PageControl3; }
    QTabWidget* pageControl4() const { return PageControl4; }
    QPlainTextEdit* memo1() const { return Memo1; }
    QPushButton* buttonRUN() const { return ButtonRUN; }
    QCheckBox* checkBox2() const { return CheckBox2; }
    QSlider* slider1() const { return Slider1; }

    // The menu's automatic pop-up on a right click; a run switches it off.
    void SetListMenuAutoPopup(bool on);
    bool ListMenuAutoPopup() const;

public slots:
    // Every "&OK": builds the statement or block of the active editor pages
    // and inserts it in front of the current line.
    void Button1Click();
    // Loads the current line into its editor page.
    void ListBox1DblClick();
    // Key released on the list: Delete removes lines.
    void ListBox1KeyUp(int key);
    // "Zeile Löschen".
    void Lschen2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPopupMenu();

    QListWidget* ListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Lschen2 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* ffnen1_ = nullptr;  // "ffnen1" is also the accessor's name
    QAction* Speichern1 = nullptr;
    QAction* Drucken1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* ButtonRUN = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QSlider* Slider1 = nullptr;
    bool editorHeightPlaced_ = false;
};

}  // namespace movrant
