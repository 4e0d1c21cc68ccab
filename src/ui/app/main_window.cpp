/*
 * Builds the program's one window in a fixed order. First come the six tab pages and the status
 * bar with its pop-up, then the definition commands over the I/O page's meters, the board set-up
 * and the hardware selection. After them come the page controllers with their timers, then the
 * live view, then FormCreate's defaults. The I/O page starts as the current page, so its polling
 * is switched on at construction; after that, PageControl1Change ties it to the current tab.
 * FormShow runs on the first show event only, and FormDestroy ends the runner and stops the
 * polling and recorder timers.
 */
#include "ui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "ui/analysis/recorder_analysis.h"
#include "ui/app/about_page.h"
#include "ui/app/build_settings.h"
#include "ui/app/compact_tab_style.h"
#include "ui/app/connection_doctor_menu.h"
#include "ui/app/hardware_selection.h"
#include "ui/app/io_control.h"
#include "ui/app/io_page.h"
#include "ui/app/live_view_entry.h"
#include "ui/definitions/def_anal.h"
#include "ui/definitions/definition_commands.h"
#include "ui/experiment/experiment_window.h"
#include "ui/popup_menu.h"
#include "ui/program/program_control.h"
#include "ui/program/program_page.h"
#include "ui/recorders/bit_control.h"
#include "ui/recorders/bit_page.h"
#include "ui/recorders/board_set_up.h"
#include "ui/recorders/xy_page.h"
#include "ui/recorders/xy_control.h"
#include "ui/recorders/yt_control.h"
#include "ui/recorders/yt_page.h"

namespace hw = movrant::hw;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("MovrantDefinition"));
    BuildPages();
    BuildStatusBar();
    // This needs TabSheet2's meters and menus, so it must come after BuildPages.
    Definitions = new DefinitionCommands(this, TabSheet2->Anal, InputDefinitions);
    Definitions->BuildDefPopups(TabSheet2->DefPopup);
    BoardSetUp = new movrant::ui::BoardSetUp(this);
    // The RxSwitch1Off callback reaches Io, which BuildControllers creates a few lines below.
    Selection = new HardwareSelection(
        TabSheet2->Anal, *BoardSetUp, [this](const QString& text) { SetStatusText(text); }, [this] { RxSwitch1Off(); },
        this);
    BuildControllers();
    // A load or remove of a definition lets the recorders re-examine their axes.
    Definitions->SetChannelsChanged([this] {
        Yt->ytchannelChange();
        Xy->ComboBoxXYYChange();
    });
    connect(TabSheet2->HardFind, &QPushButton::clicked, Selection, &HardwareSelection::HardFindClick);
    // Both slots run when the pop-up opens, in connection order: the selection's entries first,
    // then the connection doctor's. The live view's entry, connected later in AttachLiveView,
    // comes last.
    connect(PopupMenu3, &QMenu::aboutToShow, Selection, [this] { Selection->PopupMenu3Popup(PopupMenu3); });
    // After the USB entries, which the line above has just rebuilt.
    connect(PopupMenu3, &QMenu::aboutToShow, this, [this] { AppendConnectionDoctorEntry(PopupMenu3, this); });
    LiveView = AttachLiveView(*this);
    // FormCreate creates Program and runs after the controllers and the live view exist.
    FormCreate();

    // Outer size 446 x 494 on a thin frame; placed at the centre of the screen.
    resize(kDesignedClientSize);
    // Smaller than designed, the I/O page's controls run into each other and
    // the tab row loses tabs. The row, as wide as its six tabs, may ask for
    // more where the desktop's font is larger.
    setMinimumSize(kDesignedClientSize.expandedTo(QSize(minimumSizeHint().width(), 0)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(446 / 2, 494 / 2));
    }
}

// FormDestroy runs here, before any member or child widget is destroyed.
TForm1::~TForm1() { FormDestroy(); }

void TForm1::BuildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Six tabs in a narrow window: compact tabs instead of scroll arrows.
    PageControl1->setUsesScrollButtons(false);
    // The tab style takes the current application style's name. Parenting it to PageControl1
    // deletes it along with the tab widget.
    auto* tabStyle = new CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabStyle);
    TabSheet1 = new AboutPage(PageControl1);
    TabSheet2 = new IoPage(PageControl1);
    TabSheet3 = new YtPage(PageControl1);
    TabSheet4 = new XyPage(PageControl1);
    TabSheet5 = new BitPage(PageControl1);
    TabSheet6 = new movrant::ProgramPage(PageControl1);
    TabSheet6->setObjectName("TabSheet6");
    PageControl1->addTab(TabSheet1, QStringLiteral("Movrant"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Ein-/Ausgänge"));
    PageControl1->addTab(TabSheet3, QStringLiteral("TY-Schreiber"));
    PageControl1->addTab(TabSheet4, QStringLiteral("XY-Schreiber"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Bit-Schreiber"));
    PageControl1->addTab(TabSheet6, QStringLiteral("Programm"));
    PageControl1->setCurrentIndex(kIoPageIndex);
    setCentralWidget(PageControl1);

    // The index argument is ignored; PageControl1Change reads currentIndex itself.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    connect(TabSheet1->RxLabel2, &ClickLabel::clicked, this, &TForm1::RxLabel2Click);
}

void TForm1::BuildStatusBar() {
    StatusBar1Text = new QLabel(this);
    StatusBar1Text->setObjectName("StatusBar1Text");
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(StatusBar1Text, 1);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    movrant::ui::AttachPopupMenu(statusBar(), PopupMenu3);
}

void TForm1::BuildControllers() {
    const auto noHard = [this] { NoHardClick(); };
    Io = new IoControl(*TabSheet2, noHard, this);
    // These timer pointers are copies of the controllers' timers, kept for direct access.
    Timer1 = Io->Timer1;
    connect(TabSheet2->NoHard, &QPushButton::clicked, this, &TForm1::NoHardClick);
    // The I/O page is the start page, so its polling runs from the start.
    Io->SetPageShown(true);

    // All three recorders share one readings_ and one recorderClock_ through this environment.
    const movrant::ui::RecorderEnvironment recorders{&readings_, &recorderClock_, BoardSetUp,
                                                     [this] { return DefinitionsShown(); }, noHard, this};
    Yt = new movrant::ui::YtControl(*TabSheet3, recorders, this);
    yttimer = Yt->timer;
    Bit = new movrant::ui::BitControl(*TabSheet5, recorders, this);
    ddtimer = Bit->timer;
    Xy = new movrant::ui::XyControl(*TabSheet4, recorders, this);
    xytimer = Xy->xytimer;
    movrant::ui::AttachYtAnalysis(*TabSheet3, *Yt, recorders);
    movrant::ui::AttachBitAnalysis(*TabSheet5, *Bit);
    movrant::ui::AttachXyAnalysis(*TabSheet4, *Xy, recorders);
    BuildExperiment();
}

// Entry i points to InputDefinitions[i] only when meter i reports a definition; other entries stay
// null. For example, with meters 1 and 3 defined the result is {&d0, null, &d2, null}.
movrant::rec::ShownDefinitions TForm1::DefinitionsShown() const {
    movrant::rec::ShownDefinitions shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (TabSheet2->Anal[i]->IsDef()) shown[i] = &InputDefinitions[i];
    }
    return shown;
}

void TForm1::FormCreate() {
    TabSheet3->Timeyt->setCurrentIndex(3);
    TabSheet3->ytcolorsel->setCurrentIndex(0);
    TabSheet4->xytime->setCurrentIndex(1);
    TabSheet5->timedd->setCurrentIndex(3);
    TabSheet5->ddcolorsel->setCurrentIndex(0);
    // The runner starts suspended; its run controls, the program file commands
    // and the key states of "Tastendruck" come with it.
    Program = std::make_unique<movrant::ProgramControl>(*TabSheet6, *this);
    connect(this, &TForm1::FilesDropped, this,
            [this](const QStringList& paths) { Program->commands().DropFiles(paths); });
    // Drops are accepted only after Program exists, because FilesDropped forwards to its commands.
    setAcceptDrops(true);
    TabSheet4->xybar->setMaximum(8192);
    // The XY bar starts at its maximum, 8192.
    TabSheet4->xybar->setValue(8192);
}

void TForm1::FormShow() {
    TabSheet6->ApplyShowDefaults();
    ProgramDialogFolder = QCoreApplication::applicationDirPath();
    Program->commands().SetDialogFolder(ProgramDialogFolder);
    // The program name is dropped from the arguments. ShowPageFromCode blocks currentChanged, so
    // PageControl1Change does not run for this switch.
    if (Program->commands().LoadFromCommandLine(QCoreApplication::arguments().mid(1))) {
        ShowPageFromCode(kProgramPageIndex);
    }
    // Once the window is there to be seen behind the question.
    QTimer::singleShot(0, Experiment, &movrant::ui::ExperimentWindow::OfferLeftBehind);
}

void TForm1::FormDestroy() {
    // Ended and joined, not merely suspended, so the process can exit in mid-run.
    Program->Terminate();
    // The live view's follower is cleared before polling stops.
    Io->SetReadingsFollower({});
    Io->SetPageShown(false);
    yttimer->stop();
    ddtimer->stop();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ makes FormShow run once, although showEvent comes again, for example after the window
    // is restored.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Polling runs only while the I/O tab is current.
void TForm1::PageControl1Change() { Io->SetPageShown(PageControl1->currentIndex() == kIoPageIndex); }

void TForm1::ShowPageFromCode(int page) {
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(page);
}

void TForm1::RxLabel2Click() {
    // A desktop without a browser simply ignores the request; nothing to report.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(movrant::kWebAddress)));
}

void TForm1::Timer1Timer() { Io->Timer1Timer(); }

void TForm1::RxSwitch1Off() { Io->RxSwitch1Off(); }

void TForm1::NoHardClick() { Selection->NoHardClick(); }

void TForm1::SetStatusText(const QString& text) { StatusBar1Text->setText(text); }

QString TForm1::StatusText() const { return StatusBar1Text->text(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // The experiment window can refuse the close, and the window then stays open.
    if (!Experiment->MayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL drag is accepted here; files that are not local are filtered out on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    // The drop is accepted even when no local file was in it. The signal is sent only when at
    // least one path remains.
    event->acceptProposedAction();
    if (!paths.isEmpty()) emit FilesDropped(paths);
}
