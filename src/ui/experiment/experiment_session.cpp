/*
 * Keeps the one experiment file the window records into and moves it between three states: none
 * open, an unnamed file in the unnamed folder, and a named file the user chose. FileForRecording
 * creates the unnamed file only when first needed. Open and Restore both go through Adopt, and
 * SaveAs copies the file and reopens the copy. A file that is about to close first triggers
 * AboutToClose. Each change of file then emits FileChanged and resets the once-only write-problem
 * flag, so the new file may complain once.
 */
#include "ui/experiment/experiment_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/experiment/utf8_text.h"
#include "ui/qt_text.h"

namespace movrant::ui {

const char* const kUnnamedPattern = "Unbenannt-*.mvx";

namespace {

// Converts the path to the file system's 8-bit encoding, the form in which the exp layer takes
// paths here.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Message(const exp::FileProblem& problem, const QString& path) {
    return FromUtf8(exp::ProblemMessage(problem, path.toStdString()));
}

}  // namespace

ExperimentSession::ExperimentSession(QString unnamedFolder, QObject* parent)
    : QObject(parent), folder_(std::move(unnamedFolder)) {}

ExperimentSession::~ExperimentSession() {
    if (file_ && unnamed_ && !HasUnsaved()) {
        Close(true);
    } else {
        file_.reset();
    }
}

QString ExperimentSession::Path() const { return file_ ? QFile::decodeName(file_->Path().c_str()) : QString(); }

exp::ExperimentFile* ExperimentSession::FileForRecording(QString* problem) {
    if (file_) {
        // A file opened read-only because its format is newer cannot take a recording, and the
        // caller is told why.
        if (!file_->ReadOnly()) return file_.get();
        *problem = QStringLiteral("Der Versuch ist nur zum Lesen geöffnet; die Aufzeichnung wird nicht gespeichert.");
        return nullptr;
    }
    QDir().mkpath(folder_);
    // A timestamp to the second plus the process id keep two instances started in the same second
    // apart. The name also matches kUnnamedPattern, which LeftBehind searches for.
    const QString name = QStringLiteral("Unbenannt-%1-%2.mvx")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(QCoreApplication::applicationPid());
    const QString path = QDir(folder_).filePath(name);
    exp::ExperimentFile::Opened made = exp::ExperimentFile::Create(Native(path), "Unbenannter Versuch");
    if (!made.file) {
        *problem = Message(made.problem, path);
        return nullptr;
    }
    file_ = std::move(made.file);
    unnamed_ = true;
    writeProblemTold_ = false;
    emit FileChanged();
    return file_.get();
}

bool ExperimentSession::HasUnsaved() {
    if (!Unnamed()) return false;
    // Runs or notes the file cannot read count as absent, so a read failure counts as nothing
    // unsaved.
    const auto runs = file_->Runs();
    if (runs.value && !runs.value->empty()) return true;
    const auto info = file_->Info();
    return info.value && !info.value->notes.empty();
}

bool ExperimentSession::Adopt(const QString& path, bool unnamed, QString* message) {
    exp::ExperimentFile::Opened opened = exp::ExperimentFile::Open(Native(path), exp::ExperimentFile::Access::kWrite);
    // Only a newer format gets a second, read-only attempt; every other refusal is reported as it
    // is.
    if (!opened.file && opened.problem.kind == exp::OpenProblem::kNewer) {
        opened = exp::ExperimentFile::Open(Native(path), exp::ExperimentFile::Access::kRead);
        if (opened.file)
            *message = Message(exp::FileProblem(exp::OpenProblem::kNewer, {}, opened.file->FormatVersion()), path) +
                       QStringLiteral(" Er ist nur zum Lesen geöffnet.");
    }
    if (!opened.file) {
        *message = Message(opened.problem, path);
        return false;
    }
    // The old file is released only after the new one has opened, so a failed open leaves the
    // previous experiment in place. Close(false) keeps an unnamed old file on disk.
    Close(false);
    file_ = std::move(opened.file);
    unnamed_ = unnamed;
    writeProblemTold_ = false;
    emit FileChanged();
    return true;
}

bool ExperimentSession::Open(const QString& path, QString* message) { return Adopt(path, false, message); }

bool ExperimentSession::Restore(const QString& path, QString* message) { return Adopt(path, true, message); }

bool ExperimentSession::SaveAs(const QString& path, QString* message) {
    if (!file_) {
        QString problem;
        if (!FileForRecording(&problem)) {
            *message = problem;
            return false;
        }
    }
    // Recordings end before the copy is made, so the copy holds their runs finished.
    emit AboutToClose();
    if (const exp::FileProblem problem = file_->SaveCopy(Native(path))) {
        *message = Message(problem, path);
        return false;
    }
    // The old path and unnamed state are captured before file_ is replaced, since Path() then
    // names the copy.
    const QString old = Path();
    const bool wasUnnamed = unnamed_;
    exp::ExperimentFile::Opened copy = exp::ExperimentFile::Open(Native(path), exp::ExperimentFile::Access::kWrite);
    // If the copy cannot be reopened, the original stays open as before.
    if (!copy.file) {
        *message = Message(copy.problem, path);
        return false;
    }
    file_ = std::move(copy.file);
    unnamed_ = false;
    // Once the copy is open, an unnamed original is removed; a named original stays as the user's
    // file.
    if (wasUnnamed) DeleteFile(old);
    writeProblemTold_ = false;
    emit FileChanged();
    return true;
}

void ExperimentSession::Close(bool discard) {
    if (!file_) return;
    emit AboutToClose();
    const QString path = Path();
    // Worked out before the reset, because Path() and unnamed_ need the file still open.
    const bool remove = discard && unnamed_;
    file_.reset();
    if (remove) DeleteFile(path);
    writeProblemTold_ = false;
    emit FileChanged();
}

QStringList ExperimentSession::LeftBehind() const {
    QStringList paths;
    const QString open = file_ ? QFileInfo(Path()).absoluteFilePath() : QString();
    // QDir::Time sorts newest first. The file this session has open is skipped, so it is never
    // offered back to itself.
    const QFileInfoList found =
        QDir(folder_).entryInfoList({QString(QLatin1StringView(kUnnamedPattern))}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : found) {
        if (info.absoluteFilePath() != open) paths << info.absoluteFilePath();
    }
    return paths;
}

void ExperimentSession::DeleteFile(const QString& path) {
    // Removes the file and its companions, whose names add -wal and -shm to the path;
    // QFile::remove returns false for any that are missing.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) QFile::remove(path + suffix);
}

}  // namespace movrant::ui
