/*
 * Real Qt implementations of the dialog interface. Each file dialog is modal, starts in the given
 * folder, and returns the first selected path, or an empty text on cancel. The print dialog sets
 * up the caller's printer in place. Errors go to a critical message box titled with the
 * application name.
 */
#include "ui/program/program_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace movrant {

QString QtProgramDialogs::OpenProgramFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first filter is active when the dialog opens; .tvo files become visible by switching
    // filters.
    dialog.setNameFilters({QStringLiteral("Movrant-Programme (*.mvr)"), QStringLiteral("Tuvo-Programme (*.tvo)")});
    dialog.setDefaultSuffix(QStringLiteral("mvr"));
    dialog.setDirectory(folder);
    dialog.selectFile(QStringLiteral("*.mvr"));
    // Both a cancel and an accept with nothing selected give an empty text, which the commands
    // treat as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtProgramDialogs::SaveProgramFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // asks before overwriting
    dialog.setNameFilter(QStringLiteral("Movrant-Programme (*.mvr)"));
    dialog.setDefaultSuffix(QStringLiteral("mvr"));
    dialog.setDirectory(folder);
    // "Ohnename" is the suggested name; the default suffix adds ".mvr" when the accepted name has
    // none.
    dialog.selectFile(QStringLiteral("Ohnename"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool QtProgramDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Page range and selection can be chosen; the whole program is printed
    // whatever the choice.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintShowPageSize);
    // The copy count is reset to 1 before each dialog, so a print starts from one copy unless the
    // user changes it.
    printer.setCopyCount(1);
    return dialog.exec() == QDialog::Accepted;
}

void QtProgramDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

}  // namespace movrant
