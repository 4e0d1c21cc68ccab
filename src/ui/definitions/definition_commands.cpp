#include "ui/definitions/definition_commands.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>

#include "definitions/definition_reader.h"
#include "experiment/run_definition_file.h"
#include "ui/definitions/def_anal.h"
#include "ui/qt_text.h"

namespace {

struct PopupEntries {
    const char* loadName;
    void (DefinitionCommands::*load)();
    const char* removeName;
    void (DefinitionCommands::*remove)();
};

// Per input, the pop-up items' object names and the handlers they trigger.
constexpr std::array<PopupEntries, 4> kPopupEntries = {{
    {"Definitionsdateiladen1", &DefinitionCommands::Definitionsdateiladen1Click, "Defininitionsdateientfernen1",
     &DefinitionCommands::Defininitionsdateientfernen1Click},
    {"MenuItem2", &DefinitionCommands::Anal2Click, "MenuItem3", &DefinitionCommands::MenuItem3Click},
    {"MenuItem4", &DefinitionCommands::Anal3Click, "MenuItem5", &DefinitionCommands::MenuItem5Click},
    {"MenuItem6", &DefinitionCommands::Anal4Click, "MenuItem7", &DefinitionCommands::MenuItem7Click},
}};

// Keeps the pre-filled file name selected while the dialog opens: a path the
// user types then replaces the old name instead of running on after it
// ("Luftfeuchte.def/home/..."). The dialog reads its folder in the
// background and may set the name again when that is done, which drops the
// selection; so the name is selected again each time the dialog shows,
// becomes active or loses the selection, until the user presses a key or a
// mouse button in the name box.
class PrefilledNameSelection : public QObject {
public:
    explicit PrefilledNameSelection(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
    }
    // Takes the name box's text as the pre-filled name, to be kept selected.
    void Arm() {
        QLineEdit* box = NameBox();
        if (box && box != watchedBox_) {  // the dialog makes its widgets when it first needs them
            watchedBox_ = box;
            box->installEventFilter(this);
            connect(box, &QLineEdit::selectionChanged, this, [this] { SelectLater(); });
        }
        prefilled_ = box ? box->text() : QString();
        armed_ = !prefilled_.isEmpty();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_) {
            if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) SelectLater();
            if (event->type() == QEvent::Hide) armed_ = false;
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
            armed_ = false;  // the user's own editing from here on
        }
        return false;
    }

private:
    QLineEdit* NameBox() const { return dialog_->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // After the dialog's own handling of the event has run.
    void SelectLater() {
        if (armed_) QTimer::singleShot(0, this, [this] { Select(); });
    }
    void Select() {
        QLineEdit* box = NameBox();
        if (!armed_ || !box || box->text() != prefilled_ || box->selectedText() == prefilled_) return;
        box->setFocus();
        box->selectAll();
    }

    QFileDialog* dialog_;
    QLineEdit* watchedBox_ = nullptr;
    QString prefilled_;
    bool armed_ = false;
};

}  // namespace

DefinitionCommands::DefinitionCommands(QWidget* window, const Meters& meters,
                                       movrant::InputDefinitionSet& definitions,
                                       std::function<void()> channelsChanged)
    : QObject(window), window_(window), meters_(meters), definitions_(definitions),
      channelsChanged_(std::move(channelsChanged)) {
    for (int i = 0; i < 4; ++i) {
        Q_ASSERT(meters_[i]);
        connect(meters_[i], &TDefAnal::clicked, this, kPopupEntries[i].load);
    }
    // Only the first two meters answer a double click as well.
    connect(meters_[0], &TDefAnal::doubleClicked, this, kPopupEntries[0].load);
    connect(meters_[1], &TDefAnal::doubleClicked, this, kPopupEntries[1].load);
}

void DefinitionCommands::SetChannelsChanged(std::function<void()> channelsChanged) {
    channelsChanged_ = std::move(channelsChanged);
}

DefinitionCommands::Popups DefinitionCommands::BuildDefPopups(Popups popups) {
    for (int i = 0; i < 4; ++i) {
        QMenu*& menu = popups[i];
        if (!menu) {
            menu = new QMenu(window_);
            menu->setObjectName(QStringLiteral("DefPopup%1").arg(i + 1));
            meters_[i]->SetPopupMenu(menu);
        }
        QAction* load = menu->addAction(QStringLiteral("Definitionsdatei &laden"));
        load->setObjectName(QString::fromLatin1(kPopupEntries[i].loadName));
        connect(load, &QAction::triggered, this, kPopupEntries[i].load);
        QAction* remove = menu->addAction(QStringLiteral("Defininitionsdatei &entfernen"));
        remove->setObjectName(QString::fromLatin1(kPopupEntries[i].removeName));
        connect(remove, &QAction::triggered, this, kPopupEntries[i].remove);
    }
    return popups;
}

QFileDialog* DefinitionCommands::DefOpenDialog() {
    if (!dialog_) {
        dialog_ = new QFileDialog(window_, QStringLiteral("Definitionsdatei laden"));
        dialog_->setObjectName(QStringLiteral("DefOpenDialog"));
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        dialog_->setFileMode(QFileDialog::ExistingFile);
        dialog_->setNameFilter(QStringLiteral("Definitionsdateien (*.DEF)"));
        // Qt's own dialog matches the pattern without regard to case, so it
        // lists "ntc.def" too; the desktop's native dialogs may not.
        dialog_->setOption(QFileDialog::DontUseNativeDialog);
        auto* selection = new PrefilledNameSelection(dialog_);
        armPrefilledName_ = [selection] { selection->Arm(); };
    }
    return dialog_;
}

void DefinitionCommands::SetPathProvider(PathProvider provider) { pathProvider_ = std::move(provider); }

QString DefinitionCommands::ChooseFile() {
    QFileDialog* dialog = DefOpenDialog();
    if (!lastFile_.isEmpty()) dialog->selectFile(lastFile_);
    armPrefilledName_();
    const int result = dialog->exec();
    // Return typed while a name box's list of matching files is open accepts
    // the dialog but leaves the list open: a window of its own, it would stay
    // over the page and take the next click.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (QAbstractItemView* list = completer->popup(); list && list->isVisible()) list->hide();
    }
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    lastFile_ = dialog->selectedFiles().constFirst();
    return lastFile_;
}

void DefinitionCommands::ShowError(const QString& message) {
    QMessageBox::critical(window_, QGuiApplication::applicationDisplayName(), message);
}

bool DefinitionCommands::LoadDefinition(int input) {
    const QString path = pathProvider_ ? pathProvider_() : ChooseFile();
    if (path.isEmpty()) return false;

    movrant::SensorDefinition read{};
    movrant::exp::RunDefinition kept;
    const movrant::DefinitionReadResult result = movrant::exp::ReadRunDefinition(
        std::filesystem::path(QFile::encodeName(path).toStdString()), input + 1, read, kept);
    if (!result.Loaded()) {
        // A file that is not a definition is passed over without a word.
        if (!result.message.empty()) ShowError(movrant::ToQString(result.message));
        return false;
    }
    definitions_[input] = read;
    kept_[static_cast<std::size_t>(input)] = std::move(kept);
    meters_[input]->SetDefinition(read);
    if (channelsChanged_) channelsChanged_();
    return true;
}

void DefinitionCommands::RemoveDefinition(int input) {
    meters_[input]->ClearDefinition();
    if (channelsChanged_) channelsChanged_();
}

void DefinitionCommands::Definitionsdateiladen1Click() { LoadDefinition(0); }
void DefinitionCommands::Anal2Click() { LoadDefinition(1); }
void DefinitionCommands::Anal3Click() { LoadDefinition(2); }
void DefinitionCommands::Anal4Click() { LoadDefinition(3); }
void DefinitionCommands::Defininitionsdateientfernen1Click() { RemoveDefinition(0); }
void DefinitionCommands::MenuItem3Click() { RemoveDefinition(1); }
void DefinitionCommands::MenuItem5Click() { RemoveDefinition(2); }
void DefinitionCommands::MenuItem7Click() { RemoveDefinition(3); }
