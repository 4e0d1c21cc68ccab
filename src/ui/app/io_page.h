#pragma once
#include <QWidget>
#include <array>

class QMenu;
class QPushButton;
class TAMAdvLed;
class TCounter;
class TDefAnal;
class TRxSwitch;

// The "Ein-/Ausgänge" page: four meters, eight input lamps with their counter,
// eight output switches with theirs, and the two hardware buttons. Only the
// layout lives here; the window's handlers drive it.
class IoPage : public QWidget {
    Q_OBJECT
public:
    explicit IoPage(QWidget* parent = nullptr);

    std::array<TDefAnal*, 4> Anal{};          // Anal1..Anal4, inputs A..D
    std::array<QMenu*, 4> DefPopup{};         // DefPopup1..DefPopup4 (filled by the definition commands)
    std::array<TAMAdvLed*, 8> Lamps{};        // bit 0 first: lamp k has tag 2^k
    std::array<TRxSwitch*, 8> Switches{};     // RxSwitch1..RxSwitch8: switch k has tag 2^k
    TCounter* Counterin = nullptr;
    TCounter* Counterout = nullptr;
    QPushButton* NoHard = nullptr;
    QPushButton* HardFind = nullptr;
};
