/*
 * Polls the board with one precise timer. It runs every 10 ms while the page is shown, at
 * kFollowedIntervalMs while only a follower listens, and not at all otherwise. Each tick mirrors
 * the last output byte onto the switches, reads the inputs and four analogue channels, then hands
 * the follower a full snapshot. Any failed read calls noHard_ and ends the tick.
 */
#include "ui/app/io_control.h"

#include <QPushButton>
#include <QTimer>

#include "hardware/core/clock.h"
#include "hardware/operations.h"
#include "ui/app/io_page.h"
#include "ui/definitions/def_anal.h"
#include "ui/widgets/adv_led.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/rx_switch.h"

namespace hw = movrant::hw;

namespace {

constexpr int kPageIntervalMs = 10;

}  // namespace

IoControl::IoControl(IoPage& page, std::function<void()> noHard, QObject* parent)
    : QObject(parent), page_(page), noHard_(std::move(noHard)) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kPageIntervalMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &IoControl::Timer1Timer);
    for (TRxSwitch* sw : page.Switches) {
        connect(sw, &TRxSwitch::OnOn, this, &IoControl::RxSwitch1Off);
        connect(sw, &TRxSwitch::OnOff, this, &IoControl::RxSwitch1Off);
    }
}

void IoControl::SetPageShown(bool shown) {
    pageShown_ = shown;
    UpdateTimer();
}

void IoControl::SetReadingsFollower(ReadingsFollower follower) {
    follower_ = std::move(follower);
    UpdateTimer();
}

void IoControl::UpdateTimer() {
    if (!pageShown_ && !follower_) {
        Timer1->stop();
        return;
    }
    const int interval = pageShown_ ? kPageIntervalMs : kFollowedIntervalMs;
    // Restarting an active timer would reset its phase, so it is left alone when the interval
    // already matches.
    if (Timer1->isActive() && Timer1->interval() == interval) return;
    Timer1->start(interval);
}

void IoControl::Timer1Timer() {
    const int out = hw::LastOutputs();
    // Bit 0 first; a switch that changes raises its event and so writes the
    // byte of the switches on at that moment: several changed bits reach the
    // board as a short run of bytes that ends with the full value.
    for (TRxSwitch* sw : page_.Switches) sw->SetStateOn((sw->Tag() & out) != 0);

    const int in = hw::ReadInputs();
    // A negative reading means the board failed; the tick stops so the page and follower get no
    // partial values.
    if (in < 0) {
        noHard_();
        return;
    }
    for (TAMAdvLed* lamp : page_.Lamps) lamp->SetLedOn((lamp->Tag() & in) != 0);
    page_.Counterin->SetValue(QString::number(in));

    // All four channels are read before any meter is updated, so a failure on channel 3 leaves
    // every meter unchanged.
    int analog[4];
    for (int ch = 1; ch <= 4; ++ch) {
        analog[ch - 1] = hw::ReadAnalog(ch);
        if (analog[ch - 1] < 0) {
            noHard_();
            return;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) page_.Anal[i]->SetValue(analog[i]);
    if (follower_) follower_({in, {analog[0], analog[1], analog[2], analog[3]}, hw::LastOutputs(), hw::MsClock()});
}

void IoControl::RxSwitch1Off() {
    int sum = 0;
    for (const TRxSwitch* sw : page_.Switches) {
        // Tags act as bits: with switches tagged 1, 4 and 8 on, the byte written is 13.
        if (sw->StateOn()) sum += sw->Tag();
    }
    page_.Counterout->SetValue(QString::number(sum));
    hw::WriteOutputs(sum);
}
