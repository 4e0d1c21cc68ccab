/*
 * Connects the page's four file menu actions to the dialogs, the program file reader and writer,
 * and the printing routine. Dropped files and the command line feed the same reader. Every load
 * goes through Read, which turns each refusal into an error box and, on success, writes the path
 * into the window caption. SaveProgram sets the caption only after a committed write. The dialogs
 * sit behind an interface so that each modal step can be answered without a user, and errors are
 * always shown through whichever dialogs object is current.
 */
#include "ui/program/program_commands.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>
#include <string>

#include "program/program_file.h"
#include "ui/program/program_page.h"
#include "ui/program/program_printing.h"
#include "ui/qt_text.h"

namespace movrant {
namespace {

// File names go to the C library in the file system's own encoding.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Collects the list's texts top to bottom for printing; the list itself is left unchanged.
QStringList ListItems(const QListWidget& list) {
    QStringList lines;
    lines.reserve(list.count());
    for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
    return lines;
}

// Refusals the user is told of; a file that is no program is passed over silently.
bool IsError(ProgramFileStatus status) {
    return status == ProgramFileStatus::kCannotRead || status == ProgramFileStatus::kNotAFile ||
           status == ProgramFileStatus::kTooLarge;
}

}  // namespace

// program_ is built over the page's list box, the same list that Drucken1Click prints from.
ProgramCommands::ProgramCommands(ProgramPage& page, QWidget& window, std::unique_ptr<ProgramDialogs> dialogs,
                                 QObject* parent)
    : QObject(parent),
      page_(page),
      window_(window),
      program_(*page.listBox1()),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtProgramDialogs>()) {
    // Only the four file actions are connected here; the page connects "Zeile Löschen" itself.
    connect(page.neu1(), &QAction::triggered, this, &ProgramCommands::Neu1Click);
    connect(page.ffnen1(), &QAction::triggered, this, &ProgramCommands::ffnen1Click);
    connect(page.speichern1(), &QAction::triggered, this, &ProgramCommands::Speichern1Click);
    connect(page.drucken1(), &QAction::triggered, this, &ProgramCommands::Drucken1Click);
}

QString ProgramCommands::CaptionFor(const QString& path) { return QStringLiteral("MovrantDefinition - ") + path; }

void ProgramCommands::Neu1Click() { NewProgram(program_); }

void ProgramCommands::ffnen1Click() {
    // An empty path means the user cancelled, so nothing is read. dialogFolder_ changes only
    // through SetDialogFolder, never by a choice made in a dialog.
    const QString path = dialogs_->OpenProgramFile(&window_, dialogFolder_);
    if (!path.isEmpty()) ReadProgram(path);
}

void ProgramCommands::Speichern1Click() {
    const QString path = dialogs_->SaveProgramFile(&window_, dialogFolder_);
    if (!path.isEmpty()) SaveProgram(path);
}

void ProgramCommands::Drucken1Click() {
    // In HighResolution mode the printer uses its full device resolution, which PrintProgramLines
    // uses to measure the page and the line height.
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs_->SetUpPrinter(&window_, printer)) return;
    // Prints the list's current texts, so unsaved edits appear on paper.
    const QString failure = PrintProgramLines(printer, ListItems(*page_.listBox1()));
    if (!failure.isEmpty()) ShowError(QStringLiteral("Das Programm kann nicht gedruckt werden.\n%1").arg(failure));
}

// Only kTaken counts as success; every other status gives false, whether or not it was reported.
bool ProgramCommands::ReadProgram(const QString& path) { return Read(path) == ProgramFileStatus::kTaken; }

ProgramFileStatus ProgramCommands::Read(const QString& path) {
    std::string systemError;
    // The path is converted to the file system's encoding. systemError is read here only for
    // kCannotRead.
    const ProgramFileStatus status = LoadProgramFile(NativePath(path), program_, &systemError);
    if (status == ProgramFileStatus::kCannotRead) {
        ShowError(QStringLiteral("Die Datei \u201E%1\u201C kann nicht gelesen werden: %2")
                      .arg(path, QString::fromLocal8Bit(systemError)));
    } else if (IsError(status)) {
        // For the other error statuses, the reader's German reason follows the quoted path. A
        // status that is neither an error nor kTaken falls through without a message.
        ShowError(QStringLiteral("Die Datei \u201E%1\u201C %2").arg(path, ToQString(ProgramFileRefusalText(status))));
    } else if (status == ProgramFileStatus::kTaken) {
        // The caption changes only after a successful load, so a refused file leaves the old
        // caption in place.
        window_.setWindowTitle(CaptionFor(path));
    }
    return status;
}

void ProgramCommands::DropFiles(const QStringList& paths) {
    // Example: for [a, b, c] where b cannot be read, a is loaded, b's error is shown, and c is
    // never read. A file that is silently passed over lets the loop go on.
    for (const QString& path : paths) {
        // A file refused with a message ends the drop, as a failed command ends.
        if (IsError(Read(path))) return;
    }
}

bool ProgramCommands::LoadFromCommandLine(const QStringList& arguments) {
    // An empty list gives false without reading; any arguments after the first are ignored.
    return !arguments.isEmpty() && ReadProgram(arguments.constFirst());
}

bool ProgramCommands::SaveProgram(const QString& path) {
    const std::string bytes = RenderProgramFile(ProgramLines(program_));
    QSaveFile file(path);
    // The chain stops at the first failing step. A short write counts as a failure, and commit
    // runs only after every byte was written, so a partial file never replaces the target.
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
    if (!saved) {
        ShowError(QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2").arg(path, file.errorString()));
        return false;  // QSaveFile dropped its temporary file; the old file is untouched
    }
    window_.setWindowTitle(CaptionFor(path));
    return true;
}

void ProgramCommands::ShowError(const QString& text) { dialogs_->ShowError(&window_, text); }

}  // namespace movrant
