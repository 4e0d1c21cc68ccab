#pragma once
// The exports of a recorder chart's pop-up: "Kopieren als Bild" (the whole
// window client area: page tabs, the current page with its control row, the
// status bar), "Kopieren als Text" (the recorder's table), and below a
// separator the same two as files: "Speichern als Bild …" (PNG) and
// "Speichern als Text …". Files are written atomically, so a failed save
// leaves no half-written file behind; failures show a German message box
// with the system's reason. With no records, nothing goes to the clipboard
// (the window's status bar says so for a few seconds) and no text file is
// written.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QByteArray;
class QImage;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace movrant::ui {

class RecorderExport : public QObject {
    Q_OBJECT
public:
    // The recorder's table at the moment of the export, Windows-1252; empty
    // when no record is kept.
    using TextBuilder = std::function<std::string()>;
    // The file to save to, or an empty string for "cancelled".
    using SavePathProvider =
        std::function<QString(const QString& caption, const QString& filter, const QString& defaultSuffix)>;
    using ErrorReporter = std::function<void(const QString& title, const QString& message)>;

    // `copyMenu` is the chart's pop-up made by MakeCopyMenu: its first two
    // actions are the clipboard items, bound here; the separator and the two
    // save items are appended. `window` is the window pictured; `memo`, if
    // given, receives the last text export.
    RecorderExport(QMenu* copyMenu, QWidget* window, TextBuilder buildText, QPlainTextEdit* memo = nullptr);

    // The picture of the window's client area, as the clipboard gets it.
    QImage Picture() const;

    void CopyPicture();
    // False when there was nothing to copy.
    bool CopyText();
    // True when a file was written.
    bool SavePicture();
    bool SaveText();

    void SetSavePathProvider(SavePathProvider provider);
    void SetErrorReporter(ErrorReporter reporter);

    QAction* CopyPictureAction = nullptr;
    QAction* CopyTextAction = nullptr;
    QAction* SavePictureAction = nullptr;
    QAction* SaveTextAction = nullptr;

private:
    QString AskPath(const QString& caption, const QString& filter, const QString& defaultSuffix);
    void ReportFailure(const QString& title, const QString& path, const QString& reason);

    QWidget* window_;
    TextBuilder buildText_;
    QPlainTextEdit* memo_;
    SavePathProvider pathProvider_;
    ErrorReporter errorReporter_;
};

// Writes `bytes` to `path` through a temporary file that replaces the target
// only when complete. On failure returns false and the system's reason.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

}  // namespace movrant::ui
