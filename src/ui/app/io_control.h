#pragma once
// The controller of the "Ein-/Ausgänge" page: the 10 ms poll of the board
// (switches aligned to the last output byte, lamps and counter from the
// inputs, the meters from the four analogue inputs) while the page is shown,
// and the switches writing their byte. A failed reading drops the board
// through the window's NoHardClick.
#include <QObject>

#include <functional>

#include "liveview/live_state.h"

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
    // The poll runs only while the page is shown, or while someone follows
    // its readings.
    void SetPageShown(bool shown);

    // Who gets each tick's readings besides the page (the live view); the
    // poll then runs on other pages too, at kFollowedIntervalMs. Empty:
    // nobody, and the tick does nothing for it.
    using ReadingsFollower = std::function<void(const movrant::live::IoReadings&)>;
    void SetReadingsFollower(ReadingsFollower follower);
    // The live view pushes at most every 50 ms; polling faster off the page
    // would only take the board from the recorders.
    static constexpr int kFollowedIntervalMs = 50;

    QTimer* Timer1 = nullptr;

private:
    void UpdateTimer();

    IoPage& page_;
    std::function<void()> noHard_;
    ReadingsFollower follower_;
    bool pageShown_ = false;
};
