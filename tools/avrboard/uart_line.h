#pragma once
// What a UART receives from a sender set to another line setting. A
// pseudo-terminal hands bytes over as they are, whatever speed either side
// chose; a real wire carries a waveform, and a receiver at another speed
// samples it into other bytes, or into framing errors. This model draws the
// sender's waveform and samples it as a receiver would, so an emulated board
// on a pty hears a 19200-baud question as the noise a real one would hear.
#include <cstdint>
#include <vector>

namespace movrant::avrboard {

struct LineSetting {
    double baud = 9600;
    int dataBits = 8;
    bool parity = false;  // a parity bit is sent (and skipped by the receiver, which checks none)
    int stopBits = 1;

    // Seconds one frame takes on the wire.
    double FrameSeconds() const { return (1 + dataBits + (parity ? 1 : 0) + stopBits) / baud; }
};

struct ReceivedByte {
    std::uint8_t value = 0;
    bool framingError = false;  // the stop bit was sampled low
    double startSeconds = 0;    // falling edge of its start bit, from the start of the burst
    double doneSeconds = 0;     // the receiver's stop-bit sample: when the byte is ready
};

// `bytes` sent back to back by `sender` from time 0 on an idle line, as a
// receiver set to `receiver` takes them. Each bit is decided by the majority
// of three samples around its middle, as common UARTs do.
std::vector<ReceivedByte> Receive(const std::vector<std::uint8_t>& bytes, const LineSetting& sender,
                                  const LineSetting& receiver);

}  // namespace movrant::avrboard
