#pragma once
// The experiment the window records into. Until the user first saves it, it
// lives in an unnamed file in the user's data folder, made when the first
// run starts, so that nothing recorded is ever only in memory; "Speichern
// unter" copies it to the chosen name and goes on there, and the unnamed
// file goes. An unnamed file left by a session that ended without asking (a
// crash, a power cut) is offered back at the next start.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

#include "experiment/experiment_file.h"

namespace movrant::ui {

class ExperimentSession : public QObject {
    Q_OBJECT
public:
    // `unnamedFolder`: where unnamed experiments live (made when needed).
    explicit ExperimentSession(QString unnamedFolder, QObject* parent = nullptr);
    // An unnamed file without runs or notes goes; one with runs stays, for
    // the next start to offer back.
    ~ExperimentSession() override;

    // Null while no experiment is open.
    exp::ExperimentFile* File() { return file_.get(); }
    // The open experiment, or a new unnamed one; null after telling why in `problem`.
    exp::ExperimentFile* FileForRecording(QString* problem);

    bool Unnamed() const { return file_ && unnamed_; }
    QString Path() const;
    // The unnamed experiment holds runs or notes that no save has kept.
    bool HasUnsaved();

    // Opens `path` (a newer format for reading only); false and the German
    // reason when refused, and the experiment open before stays open.
    bool Open(const QString& path, QString* message);
    // Copies the experiment to `path` and goes on there. Recordings end first.
    bool SaveAs(const QString& path, QString* message);
    // Closes the experiment; an unnamed one is deleted when `discard`.
    void Close(bool discard);

    // True the first time the open file refuses writes (a full disk): the
    // user hears of it once, not at every record or run.
    bool FirstWriteProblem() { return !std::exchange(writeProblemTold_, true); }

    // Unnamed files of earlier sessions in the folder, newest first.
    QStringList LeftBehind() const;
    // Makes a left-behind unnamed file the open experiment.
    bool Restore(const QString& path, QString* message);
    // Deletes an experiment file with its log and index beside it.
    static void DeleteFile(const QString& path);

signals:
    // Before the file closes: every recording into it must end now.
    void AboutToClose();
    // Another file is open (or none); its runs are to be read again.
    void FileChanged();

private:
    bool Adopt(const QString& path, bool unnamed, QString* message);

    QString folder_;
    std::unique_ptr<exp::ExperimentFile> file_;
    bool unnamed_ = false;
    bool writeProblemTold_ = false;
};

// The file name pattern of unnamed experiments.
extern const char* const kUnnamedPattern;

}  // namespace movrant::ui
