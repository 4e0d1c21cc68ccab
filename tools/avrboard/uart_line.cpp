#include "avrboard/uart_line.h"

#include <cmath>

namespace movrant::avrboard {
namespace {

// The sender's line as a row of bit cells; idle (high) before and after.
class Waveform {
public:
    Waveform(const std::vector<std::uint8_t>& bytes, const LineSetting& s) : baud_(s.baud) {
        for (std::uint8_t byte : bytes) {
            cells_.push_back(false);  // start bit
            int ones = 0;
            for (int bit = 0; bit < s.dataBits; ++bit) {
                const bool level = (byte >> bit) & 1;
                ones += level ? 1 : 0;
                cells_.push_back(level);
            }
            if (s.parity) cells_.push_back(ones % 2 != 0);  // even parity
            for (int i = 0; i < s.stopBits; ++i) cells_.push_back(true);
        }
    }

    double End() const { return static_cast<double>(cells_.size()) / baud_; }

    bool Level(double t) const {
        const double cell = std::floor(t * baud_ + 1e-9);
        if (cell < 0 || cell >= static_cast<double>(cells_.size())) return true;
        return cells_[static_cast<std::size_t>(cell)];
    }

    // The first falling edge at or after `t`, or a negative value when none.
    double FallingEdgeFrom(double t) const {
        for (auto cell = static_cast<std::size_t>(std::max(0.0, std::ceil(t * baud_ - 1e-9))); cell < cells_.size();
             ++cell) {
            const bool before = cell == 0 ? true : cells_[cell - 1];
            if (before && !cells_[cell]) return static_cast<double>(cell) / baud_;
        }
        return -1;
    }

    // The first moment at or after `t` that the line is high.
    double HighFrom(double t) const {
        for (auto cell = static_cast<std::size_t>(std::max(0.0, std::floor(t * baud_ + 1e-9))); cell < cells_.size();
             ++cell) {
            if (cells_[cell]) return std::max(t, static_cast<double>(cell) / baud_);
        }
        return std::max(t, End());
    }

private:
    double baud_;
    std::vector<bool> cells_;
};

}  // namespace

std::vector<ReceivedByte> Receive(const std::vector<std::uint8_t>& bytes, const LineSetting& sender,
                                  const LineSetting& receiver) {
    const Waveform line(bytes, sender);
    const double bit = 1.0 / receiver.baud;
    const auto sample = [&](double middle) {
        const int highs = line.Level(middle - bit / 16) + line.Level(middle) + line.Level(middle + bit / 16);
        return highs >= 2;
    };

    std::vector<ReceivedByte> received;
    double t = 0;
    for (;;) {
        const double edge = line.FallingEdgeFrom(t);
        if (edge < 0) break;
        // A start bit that is high again at its middle was a glitch.
        if (sample(edge + bit / 2)) {
            t = edge + bit / 2;
            t = line.HighFrom(t);
            continue;
        }
        ReceivedByte byte;
        byte.startSeconds = edge;
        int position = 1;
        for (int i = 0; i < receiver.dataBits; ++i, ++position) {
            if (sample(edge + (position + 0.5) * bit)) byte.value |= static_cast<std::uint8_t>(1u << i);
        }
        if (receiver.parity) ++position;
        const double stop = edge + (position + 0.5) * bit;
        byte.framingError = !sample(stop);
        byte.doneSeconds = stop;
        received.push_back(byte);
        // A new frame begins only with a new falling edge after the line was high.
        t = line.HighFrom(stop);
    }
    return received;
}

}  // namespace movrant::avrboard
