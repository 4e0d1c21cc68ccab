/*
 * Answers the experiment commands' questions with Qt's standard message boxes and file and input
 * dialogs, each parented to the window given at construction. The questions are modal: each blocks
 * until answered, then turns the clicked button or entered text into the interface's answer. Tell
 * alone returns at once and leaves a box that deletes itself when closed. The open and save
 * dialogs start in the user's documents folder and offer the .mvx filter.
 */
#include "ui/experiment/experiment_questions.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace movrant::ui {
namespace {

const QString kTitle = QStringLiteral("Versuch");
const QString kFilter = QStringLiteral("Movrant-Versuche (*.mvx);;Alle Dateien (*)");

QString DocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

ExperimentQuestions::Unsaved DialogQuestions::AskUnsaved() {
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Die Läufe dieses Versuchs sind noch nicht unter einem Namen gespeichert."),
                    QMessageBox::NoButton, window_);
    box.setInformativeText(QStringLiteral("Möchten Sie den Versuch speichern?"));
    QPushButton* save = box.addButton(QStringLiteral("Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Every way out other than the two named buttons counts as cancel, including Escape, which is
    // mapped to Abbrechen.
    if (box.clickedButton() == save) return Unsaved::kSave;
    if (box.clickedButton() == discard) return Unsaved::kDiscard;
    return Unsaved::kCancel;
}

bool DialogQuestions::AskRestore(const QString& started, int runs) {
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Movrant wurde beendet, ohne den Versuch vom %1 (%2 %3) zu speichern.")
                        .arg(started)
                        .arg(runs)
                        .arg(runs == 1 ? QStringLiteral("Lauf") : QStringLiteral("Läufe")),
                    QMessageBox::NoButton, window_);
    box.setInformativeText(QStringLiteral("Möchten Sie ihn wiederherstellen?"));
    QPushButton* restore = box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(restore);  // closing the box loses nothing
    box.exec();
    // Returns true for every outcome except Verwerfen, so the caller deletes the file only after
    // that explicit click.
    return box.clickedButton() != discard;
}

QString DialogQuestions::AskSavePath() {
    QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Versuch speichern unter"), DocumentsFolder(),
                                                kFilter);
    // An empty path means the dialog was cancelled and is returned unchanged. Otherwise the
    // extension is added when missing, so "Lauf1" becomes "Lauf1.mvx", while "Lauf1.MVX" stays as
    // it is.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".mvx"), Qt::CaseInsensitive)) path += QStringLiteral(".mvx");
    return path;
}

QString DialogQuestions::AskOpenPath() {
    return QFileDialog::getOpenFileName(window_, QStringLiteral("Versuch öffnen"), DocumentsFolder(), kFilter);
}

bool DialogQuestions::AskDeleteRun(const QString& name) {
    // No is the default button, so pressing Enter alone does not delete the run.
    return QMessageBox::question(window_, kTitle,
                                 QStringLiteral("Den Lauf „%1“ mit allen Messwerten löschen?").arg(name),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogQuestions::AskText(const QString& title, const QString& label, const QString& text,
                                                bool multiline) {
    bool ok = false;
    const QString answer = multiline ? QInputDialog::getMultiLineText(window_, title, label, text, &ok)
                                     : QInputDialog::getText(window_, title, label, QLineEdit::Normal, text, &ok);
    // ok is false only when the dialog was cancelled, which keeps a cancel apart from an accepted
    // empty text.
    if (!ok) return std::nullopt;
    return answer;
}

void DialogQuestions::Tell(const QString& message) {
    // Not modal: a recording that goes on must not wait for the click.
    auto* box = new QMessageBox(QMessageBox::Warning, kTitle, message, QMessageBox::Ok, window_);
    // Nothing keeps the pointer, so WA_DeleteOnClose frees the box once it is dismissed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace movrant::ui
