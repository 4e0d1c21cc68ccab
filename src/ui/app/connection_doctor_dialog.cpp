/*
 * Runs the connection doctor on a QThread and shows its findings as they arrive. The worker never
 * touches widgets: each callback posts a queued call through the shared Relay, and a call goes out
 * only while Relay.dialog is set. Cancelling sets a shared atomic flag that the doctor reads.
 * Finish stores the report, marks the dialog done and emits diagnosisDone. The destructor waits
 * for the thread; if it does not end in time, the destructor detaches the relay and leaves the
 * thread to delete itself.
 */
#include "ui/app/connection_doctor_dialog.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace hw = movrant::hw;

namespace {

// The doctor writes UTF-8 (device paths byte for byte), unlike the core's
// Windows-1252 texts that ToQString takes.
QString FromDoctor(const std::string& utf8) { return QString::fromStdString(utf8); }

// Longer than any single step of the doctor may take (the library check's
// limit is the longest), so a normal check always ends within it.
constexpr unsigned long kStopWaitMs = 5000;

}  // namespace

template <typename Call>
void ConnectionDoctorDialog::Post(Relay& relay, Call call) {
    // The lock stops the destructor from clearing dialog between the check and the queuing;
    // invokeMethod only queues, so the call never runs under the lock.
    const std::lock_guard lock(relay.mutex);
    if (relay.dialog) QMetaObject::invokeMethod(relay.dialog, std::move(call), Qt::QueuedConnection);
}

ConnectionDoctorDialog::ConnectionDoctorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("ConnectionDoctorDialog");
    relay_->dialog = this;
    setWindowTitle(QStringLiteral("Verbindung pr\u00fcfen"));
    auto* intro = new QLabel(
        QStringLiteral("Pr\u00fcft die COM-Zuordnung, jede Schnittstelle mit den Proben der Suche, CompuLAB USB und "
                       "die Bibliothek der Hygro-Karte. Die Karte in Benutzung bleibt unber\u00fchrt."),
        this);
    intro->setWordWrap(true);
    Report = new QPlainTextEdit(this);
    Report->setObjectName("Report");
    Report->setReadOnly(true);
    Report->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Summary = new QLabel(QStringLiteral("Pr\u00fcfung l\u00e4uft ..."), this);
    Summary->setObjectName("Summary");
    Summary->setWordWrap(true);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName("CancelButton");
    CopyButton = new QPushButton(QStringLiteral("Kopieren"), this);
    CopyButton->setObjectName("CopyButton");
    CloseButton = new QPushButton(QStringLiteral("Schlie\u00dfen"), this);
    CloseButton->setObjectName("CloseButton");
    CancelButton->setAutoDefault(false);
    CopyButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Progress, 1);
    buttons->addWidget(CancelButton);
    buttons->addWidget(CopyButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(Report, 1);
    layout->addWidget(Summary);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(CancelButton, &QPushButton::clicked, this, &ConnectionDoctorDialog::Cancel);
    connect(CopyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(ReportText()); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

ConnectionDoctorDialog::~ConnectionDoctorDialog() {
    cancel_->store(true);
    // The doctor stops between two steps.
    if (!worker_ || worker_->wait(kStopWaitMs)) return;
    {
        // Cleared under the lock, so later callbacks post nothing; calls already queued with this
        // dialog as context are dropped by Qt once it is destroyed.
        const std::lock_guard lock(relay_->mutex);
        relay_->dialog = nullptr;
    }
    // Unparented so the dialog's deletion does not destroy a thread that still runs; it deletes
    // itself on finishing instead.
    worker_->setParent(nullptr);
    QObject::connect(worker_, &QThread::finished, worker_, &QObject::deleteLater);
}

void ConnectionDoctorDialog::Start(hw::DoctorOptions options) {
    // A second call is ignored once a worker exists, so each dialog runs the check at most once.
    if (worker_) return;
    // Read on the window's thread, which owns the hardware state.
    options.inForce = hw::CurrentBoardInForce();
    // The thread holds its own shared_ptr copies, so the flag and the relay outlive the dialog if
    // the thread does.
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    const std::shared_ptr<Relay> relay = relay_;
    // The calls posted run on the window's thread, while the dialog lives.
    worker_ = QThread::create([this, options, cancel, relay] {
        hw::DoctorCallbacks callbacks;
        callbacks.cancel = cancel.get();
        // The finding is captured by value, so the posted call does not depend on the doctor's
        // object after the callback returns.
        callbacks.finding = [this, relay](const hw::DoctorFinding& f) { Post(*relay, [this, f] { AddFinding(f); }); };
        callbacks.progress = [this, relay](int done, int total) {
            Post(*relay, [this, done, total] {
                // The range is set on every report because only the doctor knows the total; done 3
                // of total 12 shows a quarter-full bar.
                Progress->setRange(0, total);
                Progress->setValue(done);
            });
        };
        const hw::DoctorReport report = hw::RunConnectionDoctor(options, callbacks);
        Post(*relay, [this, report] { Finish(report); });
    });
    // Parented to the dialog so a thread that has ended is deleted with it.
    worker_->setParent(this);
    worker_->start();
}

// True from Start until Finish has run; false before Start.
bool ConnectionDoctorDialog::Running() const { return worker_ && !done_; }

void ConnectionDoctorDialog::AddFinding(const hw::DoctorFinding& f) {
    // Escaped because the line goes into HTML, where a path containing < or & would otherwise be
    // read as markup.
    const QString line = FromDoctor(hw::FindingLine(f)).toHtmlEscaped();
    switch (f.kind) {
    case hw::FindingKind::Problem:
        Report->appendHtml(QStringLiteral("<span style=\"color:#a00000\">! %1</span>").arg(line));
        break;
    case hw::FindingKind::Found:
        Report->appendHtml(QStringLiteral("<span style=\"color:#006000\"><b>+ %1</b></span>").arg(line));
        break;
    default:
        Report->appendHtml(QStringLiteral("<span>&nbsp;&nbsp;%1</span>").arg(line));
        break;
    }
}

void ConnectionDoctorDialog::Finish(const hw::DoctorReport& report) {
    report_ = report;
    done_ = true;
    Summary->setText(FromDoctor(report.summary));
    // Range 0..1 at value 1 shows a full bar whatever the last step count was.
    Progress->setRange(0, 1);
    Progress->setValue(1);
    CancelButton->setEnabled(false);
    // Finish arrives as the thread's last posted call, so this wait covers only the rest of the
    // thread function.
    if (worker_) worker_->wait();
    emit diagnosisDone();
}

void ConnectionDoctorDialog::Cancel() {
    cancel_->store(true);
    CancelButton->setEnabled(false);
    Summary->setText(QStringLiteral("Wird nach dem laufenden Schritt abgebrochen ..."));
}

QString ConnectionDoctorDialog::ReportText() const {
    // Once done, the copy comes from the doctor's full report rather than from the shown lines.
    if (done_) return FromDoctor(hw::ReportText(report_));
    // While it runs: what is shown so far.
    return Report->toPlainText() + QStringLiteral("\n");
}

void ConnectionDoctorDialog::done(int result) {
    // Closing stops the check; the dialog goes once its last step is over.
    cancel_->store(true);
    // The flag is set before closing so a running check stops; the dialog is deleted only once it
    // is both hidden and no longer running.
    QDialog::done(result);
}
