#pragma once
// The controller of the "Ein-/Ausgänge" page: the 10 ms poll of the board
// (switches aligned to the last output byte, lamps and counter from the
// inputs, the meters from the four analogue inputs) while the page is shown,
// and the switches writing their byte. A failed reading drops the board
// through the window's NoHardClick.
#include <QObject>

#include <functional>

class IoPage;
class QTimer;

class IoControl : public QObject {
    Q_OBJECT
public:
    IoControl(IoPage& page, std::function<void()> noHard, QObject* parent = nullptr);

    void Timer1Timer();
    // Any switch turned on or off: the byte of the switches that are on goes
    // to the counter and the board.
    void RxSwitch1Off();
    // The poll runs only while the page is shown.
    void SetPageShown(bool shown);

    QTimer* Timer1 = nullptr;

private:
    IoPage& page_;
    std::function<void()> noHard_;
};
