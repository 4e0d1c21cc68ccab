#pragma once
// The per-input load and remove commands of sensor definitions, owned by the
// main window. A load reads a file into a local record and, only when that
// succeeds, stores it as the input's entry of InputDefinitions, hands a copy
// to the input's meter and lets the recorders re-examine their channels. A
// remove returns the meter to its raw scale; the stored entry stays.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

#include "definitions/sensor_definition.h"
#include "experiment/run_settings.h"

class QFileDialog;
class QMenu;
class QWidget;
class TDefAnal;

class DefinitionCommands : public QObject {
    Q_OBJECT
public:
    using Meters = std::array<TDefAnal*, 4>;  // Anal1..Anal4, inputs A..D
    using Popups = std::array<QMenu*, 4>;     // DefPopup1..DefPopup4
    // Returns the file to load, or an empty string for "cancelled".
    using PathProvider = std::function<QString()>;

    // `window` parents the dialog and the error boxes. Clicks on the meters are
    // bound here: click and double click on Anal1 and Anal2, click on Anal3
    // and Anal4. `channelsChanged` runs after every load and remove; the window
    // points it at the Y-t recorder's ytchannelChange, then the X-Y recorder's
    // ComboBoxXYYChange.
    DefinitionCommands(QWidget* window, const Meters& meters, movrant::InputDefinitionSet& definitions,
                       std::function<void()> channelsChanged = {});

    void SetChannelsChanged(std::function<void()> channelsChanged);

    // Adds "Definitionsdatei &laden" and "Defininitionsdatei &entfernen" to
    // each pop-up menu, bound to that input's handlers. A null entry gets a
    // new menu named DefPopupN, shown on a right click on its meter.
    Popups BuildDefPopups(Popups popups = {});

    // The shared open dialog; it remembers the last chosen file for any input.
    QFileDialog* DefOpenDialog();
    QString LastDefinitionFile() const { return lastFile_; }

    // Replaces the dialog, for tests and scripted runs; an empty provider
    // restores the dialog.
    void SetPathProvider(PathProvider provider);

    // Input 0..3: the body every handler shares. True when a definition was loaded.
    bool LoadDefinition(int input);
    void RemoveDefinition(int input);
    // Input 0..3: the bytes of the file the definition loaded last came
    // from, which a recorded run keeps.
    const movrant::exp::RunDefinition& KeptFile(int input) const { return kept_.at(static_cast<std::size_t>(input)); }

public slots:
    // Load: input A, B, C, D.
    void Definitionsdateiladen1Click();
    void Anal2Click();
    void Anal3Click();
    void Anal4Click();
    // Remove: input A, B, C, D.
    void Defininitionsdateientfernen1Click();
    void MenuItem3Click();
    void MenuItem5Click();
    void MenuItem7Click();

private:
    QString ChooseFile();
    void ShowError(const QString& message);

    QWidget* window_;
    Meters meters_;
    movrant::InputDefinitionSet& definitions_;
    std::function<void()> channelsChanged_;
    PathProvider pathProvider_;
    QFileDialog* dialog_ = nullptr;  // made on first use, owned by the window
    std::function<void()> armPrefilledName_;  // the name the dialog opens with is to be selected
    QString lastFile_;
    std::array<movrant::exp::RunDefinition, 4> kept_;
};
