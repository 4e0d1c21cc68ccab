#pragma once
// The program file commands of PopupMenu1 ("&Neu", "Öffnen ...",
// "Speichern ...", "Drucken"), files dropped onto the window and the program
// named on the command line. All loading goes through one reading procedure;
// a file loaded or saved names itself in the window's caption.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "program/program_file.h"
#include "ui/program/list_box_program.h"
#include "ui/program/program_dialogs.h"

namespace movrant {

class ProgramPage;

class ProgramCommands final : public QObject {
    Q_OBJECT
public:
    // Connects the page's menu entries. `window` gets the caption and parents
    // the dialogs; page and window must outlive this. Without `dialogs` the
    // real Qt dialogs are used.
    ProgramCommands(ProgramPage& page, QWidget& window, std::unique_ptr<ProgramDialogs> dialogs = nullptr,
                    QObject* parent = nullptr);

    // Replaces the dialogs the commands ask (tests answer in place of a user).
    void SetDialogs(std::unique_ptr<ProgramDialogs> dialogs) { dialogs_ = std::move(dialogs); }

    // Where the open and save dialogs start.
    void SetDialogFolder(const QString& folder) { dialogFolder_ = folder; }
    QString DialogFolder() const { return dialogFolder_; }

    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Drucken1Click();

    // The reading procedure: true when the file was taken (the list holds its
    // program, line 0 is current, the run position is 0, the caption names
    // `path`). A file that is no program changes nothing, silently; one that
    // cannot be read changes nothing and shows the system's reason.
    bool ReadProgram(const QString& path);

    // Dropped files, in the order given; the last one taken stays. A file that
    // cannot be read ends the drop with its error.
    void DropFiles(const QStringList& paths);

    // The program start's share: the first of `arguments` (the program's own
    // name left out) is read, unchanged. True when a file was taken.
    bool LoadFromCommandLine(const QStringList& arguments);

    // Writes the program to `path` through a temporary file beside it, so a
    // failed save leaves any earlier file whole. True on success, which also
    // sets the caption; a failure shows the system's reason.
    bool SaveProgram(const QString& path);

    static QString CaptionFor(const QString& path);

private:
    ProgramFileStatus Read(const QString& path);
    void ShowError(const QString& text);

    ProgramPage& page_;
    QWidget& window_;
    ListBoxProgram program_;
    std::unique_ptr<ProgramDialogs> dialogs_;
    QString dialogFolder_;
};

}  // namespace movrant
