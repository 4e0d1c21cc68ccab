#pragma once
// The ATmega328P of an Arduino Uno in simavr, running a firmware file, and
// both directions of its serial line in time: bytes from the host reach the
// chip's receiver as the wire would deliver them at the host's line setting,
// and the chip's answers reach the host when their last bit would have. The
// chip runs only as far as it is told (RunUntil); real-time pacing, the
// pseudo-terminal and threads are the board's business (avr_board.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avrboard/uart_line.h"
#include "avrboard/uno_pins.h"

namespace movrant::avrboard {

class UnoChip {
public:
    // Loads `firmware` (Intel hex or ELF). Throws std::runtime_error with a
    // German message when it cannot be read.
    explicit UnoChip(const std::string& firmware);
    ~UnoChip();
    UnoChip(const UnoChip&) = delete;
    UnoChip& operator=(const UnoChip&) = delete;

    // Emulated seconds since power-up.
    double Now() const;
    // False once the firmware crashed or stopped.
    bool Alive() const;
    // The firmware has switched its serial receiver on.
    bool Listening() const;
    // The firmware's line setting, from its USART registers.
    LineSetting Line() const;

    void RunUntil(double seconds);

    // Bytes the host wrote, the first on the wire at `seconds` (emulated
    // time), with the host's line setting `host`; each one is a frame of its own.
    // A real line holds a few KiB between the program and the chip; bytes
    // beyond that are lost.
    void FromHost(const std::vector<std::uint8_t>& bytes, const LineSetting& host, double seconds);
    // The host closed the port: what it sent and the chip has not taken is
    // gone, so the next program's first byte goes out at once.
    void DropHostInput();
    // The line setting the host reads the chip's answers with.
    void SetHostLine(const LineSetting& host);
    // Answer bytes that have reached the host by `seconds`, and when the next one will.
    std::vector<std::uint8_t> ToHostDue(double seconds);
    double NextOutputSeconds() const;

    // Bytes as the firmware received them, and bytes it sent. Not owned.
    using Watcher = std::function<void(bool fromHost, std::uint8_t byte)>;
    void SetWatcher(const Watcher* watcher);

    // Pressed switches (bit n = input n) and the voltages at A0 and A1.
    void ApplyPins(int switches, const std::array<double, 2>& volts);
    // An output pin driven high.
    bool PinHigh(const AvrPin& pin) const;

    // A reset as the Uno's auto-reset gives one when its port opens: for
    // `bootSeconds` the bootloader runs instead of the sketch and bytes from
    // the host are lost; then the sketch starts again.
    void Reset(double bootSeconds);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The 10-bit reading of a real ATmega328P for `volts` against 5 V:
// min(1023, floor(volts * 1024 / 5)).
int ConverterReading(double volts);

// The millivolt value to hand simavr's converter so it gives that reading.
// simavr scales by 1023 instead of 1024.
int SimavrMillivoltsFor(double volts);

}  // namespace movrant::avrboard
