/*
 * Binds a recorder chart's pop-up items to picture and text exports of a window. The constructor
 * reuses the menu's first two actions as the clipboard items, adding whichever is missing, then
 * appends a separator and two save items; each action triggers one export method. Both text
 * exports call the TextBuilder afresh, so they show the recorder at that moment, and an empty text
 * stops either one. Saves get their path from the optional provider or a save dialog and write
 * through WriteFileAtomically; failures go to the optional error reporter, or else to a message
 * box.
 */
#include "ui/recorders/recorder_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStatusBar>
#include <QWidget>

#include "ui/qt_text.h"

namespace movrant::ui {
namespace {

const QString kSavePictureTitle = QStringLiteral("Speichern als Bild");
// Long enough to read after the menu has closed; then the status line the
// window keeps there comes back.
constexpr int kNoRecordsMessageMs = 5000;
const QString kSaveTextTitle = QStringLiteral("Speichern als Text");

}  // namespace

RecorderExport::RecorderExport(QMenu* copyMenu, QWidget* window, TextBuilder buildText, QPlainTextEdit* memo)
    : QObject(copyMenu), window_(window), buildText_(std::move(buildText)), memo_(memo) {
    // QList::value returns null for a missing index, so a menu with fewer than two actions gets
    // the missing items added below instead of being indexed out of range.
    const QList<QAction*> actions = copyMenu->actions();
    CopyPictureAction = actions.value(0);
    CopyTextAction = actions.value(1);
    if (!CopyPictureAction) CopyPictureAction = copyMenu->addAction(QStringLiteral("Kopieren als Bild"));
    if (!CopyTextAction) CopyTextAction = copyMenu->addAction(QStringLiteral("Kopieren als Text"));
    copyMenu->addSeparator();
    SavePictureAction = copyMenu->addAction(QStringLiteral("Speichern als Bild \u2026"));
    SaveTextAction = copyMenu->addAction(QStringLiteral("Speichern als Text \u2026"));
    // The export is the context object and a child of the menu, so these connections end when the
    // menu is destroyed; the lambdas drop the bool results.
    connect(CopyPictureAction, &QAction::triggered, this, [this] { CopyPicture(); });
    connect(CopyTextAction, &QAction::triggered, this, [this] { CopyText(); });
    connect(SavePictureAction, &QAction::triggered, this, [this] { SavePicture(); });
    connect(SaveTextAction, &QAction::triggered, this, [this] { SaveText(); });
}

QImage RecorderExport::Picture() const {
    // The main window's widget is its client area: tabs, page and status bar,
    // painted as they are shown, without the frame the desktop draws.
    return window_->grab().toImage();
}

void RecorderExport::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

bool RecorderExport::CopyText() {
    const std::string text = buildText_();
    const QString shown = ToQString(text);
    // The memo is updated even for an empty text, so it is cleared then rather than keeping an
    // older table.
    if (memo_) memo_->setPlainText(shown);
    if (text.empty()) {
        // The clipboard keeps what it held, which may be an older recording:
        // whoever pastes it next must know that it is not this one.
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window_->window())) {
            mainWindow->statusBar()->showMessage(QStringLiteral("Keine Messwerte zum Kopieren."), kNoRecordsMessageMs);
        }
        return false;
    }
    QGuiApplication::clipboard()->setText(shown);
    return true;
}

bool RecorderExport::SavePicture() {
    // Taken before the dialog opens, so the image shows the window as it was when the item was
    // chosen.
    const QImage picture = Picture();
    const QString path = AskPath(kSavePictureTitle, QStringLiteral("PNG-Bilder (*.png);;Alle Dateien (*)"),
                                 QStringLiteral("png"));
    if (path.isEmpty()) return false;
    // Encoding into memory first means a failed PNG encoding is reported before any file is
    // touched, and the disk write stays one atomic step.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        ReportFailure(kSavePictureTitle, path, QStringLiteral("Das Bild lässt sich nicht als PNG schreiben."));
        return false;
    }
    QString reason;
    if (!WriteFileAtomically(path, bytes, &reason)) {
        ReportFailure(kSavePictureTitle, path, reason);
        return false;
    }
    return true;
}

bool RecorderExport::SaveText() {
    const std::string text = buildText_();
    if (text.empty()) {
        // An empty file would look like a recording that lost its data.
        const QString message = QStringLiteral("Es gibt keine Messwerte zum Speichern.");
        if (errorReporter_) {
            errorReporter_(kSaveTextTitle, message);
        } else {
            QMessageBox::information(window_, kSaveTextTitle, message);
        }
        return false;
    }
    const QString path = AskPath(kSaveTextTitle, QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"),
                                 QStringLiteral("txt"));
    if (path.isEmpty()) return false;
    QString reason;
    // The same bytes as the clipboard's text: Windows-1252, CR LF line ends.
    if (!WriteFileAtomically(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &reason)) {
        ReportFailure(kSaveTextTitle, path, reason);
        return false;
    }
    return true;
}

void RecorderExport::SetSavePathProvider(SavePathProvider provider) { pathProvider_ = std::move(provider); }

void RecorderExport::SetErrorReporter(ErrorReporter reporter) { errorReporter_ = std::move(reporter); }

QString RecorderExport::AskPath(const QString& caption, const QString& filter, const QString& defaultSuffix) {
    // A provider, when set, replaces the dialog entirely and must return an empty string for
    // cancel.
    if (pathProvider_) return pathProvider_(caption, filter, defaultSuffix);
    QFileDialog dialog(window_, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "PNG-Bilder (*.png);;Alle Dateien (*)" splits into two filters. The default suffix turns a
    // typed name such as "Kurve" into "Kurve.png".
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void RecorderExport::ReportFailure(const QString& title, const QString& path, const QString& reason) {
    const QString message =
        QStringLiteral("Die Datei \u201E%1\u201C konnte nicht gespeichert werden:\n%2").arg(path, reason);
    if (errorReporter_) {
        errorReporter_(title, message);
        return;
    }
    QMessageBox::warning(window_, title, message);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and `path` is replaced only by commit; `reason` may be
    // null when the caller needs no text.
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (reason) *reason = file.errorString();
        // Discards the temporary file, so a short write never reaches the target.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return true;
}

}  // namespace movrant::ui
