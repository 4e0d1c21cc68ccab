#pragma once
// "Live-Ansicht für die Klasse": the switch of the window's live view, the
// port it listens on, the addresses to type with the QR code of the first,
// and how many viewers watch. It stays open beside the window (the QR code
// is meant for the projector) and closing it leaves the live view as it is.
#include <QDialog>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace movrant::ui {

class LiveViewSwitch;
class QrCodeView;

class LiveViewDialog final : public QDialog {
    Q_OBJECT
public:
    LiveViewDialog(LiveViewSwitch& liveView, QWidget* parent = nullptr);

    QCheckBox* OnOff = nullptr;
    QSpinBox* Port = nullptr;
    QLabel* Addresses = nullptr;
    QrCodeView* Code = nullptr;
    QLabel* Viewers = nullptr;
    QLabel* Problem = nullptr;

private:
    void OnOffClicked(bool on);
    void ShowState();
    void ShowViewers(int viewers);

    LiveViewSwitch& live_;
};

}  // namespace movrant::ui
