#pragma once
// "Verbindung prüfen": the connection doctor's report as it grows, with a
// progress bar, "Abbrechen", "Kopieren" and "Schließen". The doctor runs on a
// thread of its own with its own port objects, so the window goes on with its
// timers and the I/O page keeps reading the board in force; the board in
// force is handed to the doctor as a snapshot taken when the check starts.
#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

#include "doctor/connection_doctor.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

class ConnectionDoctorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionDoctorDialog(QWidget* parent = nullptr);
    // Cancels a running check and waits for its current step to end; a step
    // that hangs beyond all its time limits is left to finish on its own.
    ~ConnectionDoctorDialog() override;

    // Starts the check (once); `options.inForce` is filled in here.
    void Start(movrant::hw::DoctorOptions options = {});
    bool Running() const;
    bool Done() const { return done_; }

    // The report as "Kopieren" puts it on the clipboard.
    QString ReportText() const;

    void done(int result) override;

    QPlainTextEdit* Report = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* Summary = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CopyButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    void diagnosisDone();

private:
    void AddFinding(const movrant::hw::DoctorFinding& finding);
    void Finish(const movrant::hw::DoctorReport& report);
    void Cancel();

    // The doctor's thread reaches the dialog only through this, so a dialog
    // gone before the thread has ended gets nothing more.
    struct Relay {
        std::mutex mutex;
        ConnectionDoctorDialog* dialog = nullptr;
    };
    template <typename Call>
    static void Post(Relay& relay, Call call);

    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Relay> relay_ = std::make_shared<Relay>();
    QThread* worker_ = nullptr;
    movrant::hw::DoctorReport report_;
    bool done_ = false;
};
