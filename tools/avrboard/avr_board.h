#pragma once
// An Arduino Uno running a firmware file in simavr (an emulated ATmega328P
// at 16 MHz), its serial line on a pseudo-terminal. The emulation is paced to
// real time, so answers take as long as on a real Uno, and bytes crossing
// between different line settings on the two ends are resampled as a real
// wire would deliver them. Switches, potentiometer voltages and the output
// pins are reached through this object; the emulation runs on its own thread.
// When the last program holding the port closes it, what that one sent and
// the Uno has not taken is dropped, so the next program is heard at once.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "avrboard/uno_chip.h"

namespace movrant::avrboard {

// How long an Uno takes from the reset its port's opening gives it to a
// running sketch: its bootloader waits about a second for an upload first.
inline constexpr double kUnoBootSeconds = 1.5;

class AvrBoard {
public:
    // Loads `firmware` (Intel hex or ELF), boots it and offers its serial
    // line. Throws std::runtime_error with a German message on failure.
    // With `bootSeconds` above 0 the Uno restarts whenever a program opens
    // its port, as a real one does, and its sketch runs again only after
    // that long in the bootloader.
    explicit AvrBoard(const std::string& firmware, double bootSeconds = 0);
    ~AvrBoard();
    AvrBoard(const AvrBoard&) = delete;
    AvrBoard& operator=(const AvrBoard&) = delete;

    // The device the host opens, e.g. /dev/pts/7.
    const std::string& DevicePath() const { return path_; }

    // Switches: bit n set = the switch of input n is pressed (its pin pulled to GND).
    // Levels set before the host sends a byte are on the pins when the
    // firmware receives that byte.
    void SetSwitches(int pressed);
    // Voltage at analogue input A (0) or B (1), in volts (0 to 5).
    void SetVoltage(int input, double volts);

    // Levels of the eight output pins as one byte (bit n = output n high),
    // and of the control-port pin (0 or 1), as of the last time slice.
    int Outputs() const;
    int ControlPort() const;
    // Waits until the output pins show `value`; false after `timeoutMs`.
    bool WaitForOutputs(int value, int timeoutMs) const;
    bool WaitForControlPort(int value, int timeoutMs) const;

    // The cable is pulled: the line goes away for good.
    void Unplug();

    // Bytes as the firmware received them (after resampling) and the bytes it
    // sent, for people who want to watch the line. Called on the emulation thread.
    using Watcher = UnoChip::Watcher;
    void OnTraffic(Watcher watcher);

    // Emulated seconds that had to be dropped because the computer could not
    // keep up with real time (0 on a machine with room to spare).
    double SecondsBehind() const;

private:
    void Run();
    // One read of what the host wrote, on the wire from `seconds`; false when
    // nothing was there.
    bool HearHost(double seconds);
    // The last program holding the port closed it. What it sent and the chip
    // has not taken by `seconds` is dropped, or the next program would wait
    // behind it. `reopened`: another program has opened the port since.
    void ForgetClosedHost(bool reopened, double seconds);

    std::unique_ptr<UnoChip> chip_;
    std::string path_;
    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up while the host reopens it
    int wake_[2] = {-1, -1};
    int portEvents_ = -1;  // inotify on DevicePath(): hosts opening and closing the port
    double bootSeconds_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int switches_ = 0;
    std::array<double, 2> volts_{};
    bool pinsDirty_ = true;
    int outputs_ = 0;
    int controlPort_ = 0;
    bool unplug_ = false;
    bool stop_ = false;
    double secondsBehind_ = 0;
    Watcher watcher_;
    bool watcherChanged_ = false;
    std::thread thread_;
};

}  // namespace movrant::avrboard
