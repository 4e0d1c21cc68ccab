#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QGridLayout;
class QMenu;
class QPushButton;
class TAMAdvLed;
class TCounter;
class TDefAnal;
class TRxSwitch;

// The "Ein-/Ausgänge" page: four meters, eight input lamps with their counter,
// eight output switches with theirs, and the two hardware buttons. Only the
// layout lives here; the window's handlers drive it. On a page larger than
// designed (a maximised window, a projector) every control grows by the same
// scale, texts too, and the whole sits in the middle of the page.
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
    // The scale the controls are drawn at now (see io_page_scale.h).
    double Scale() const { return scale_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyScale(double scale);

    QGridLayout* grid_ = nullptr;
    QSize designed_;  // the laid-out controls at scale 1
    double scale_ = 1.0;
    // Each sets one control's sizes, margins or font for a scale.
    std::vector<std::function<void(double)>> scalers_;
};
