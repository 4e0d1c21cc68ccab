#pragma once
// The serial line as the search drives it, written down call by call with the
// time since the call before: every opening and closing, line setting,
// time-out, error clearing, modem line, byte written and byte read (or the
// read that gave up), and the boxes shown to the person at the keyboard.
//
// Time is virtual so that a recording is the same on every run: the clock
// stands still except that each reading moves it on by 1 ms (so a busy wait
// of n ms shows as n + 1), and a read with nothing to read costs the read
// time-out the port was given, as on a real line. Devices answer at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hardware/core/clock.h"
#include "hardware/core/serial_port.h"

namespace movrant::test {

class VirtualClock final : public hw::Clock {
public:
    std::uint32_t NowMs() override { return now_++; }
    std::uint32_t Peek() const { return now_; }
    void Advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 0;
};

class WireLog {
public:
    explicit WireLog(VirtualClock& clock) : clock_(clock), last_(clock.Peek()) {}

    void Add(const std::string& event) {
        const std::uint32_t now = clock_.Peek();
        text_ += "+" + std::to_string(now - last_) + " " + event + "\n";
        last_ = now;
    }
    void Heading(const std::string& title) {
        text_ += "## " + title + "\n";
        last_ = clock_.Peek();
    }
    const std::string& Text() const { return text_; }
    VirtualClock& Clock() { return clock_; }

private:
    VirtualClock& clock_;
    std::uint32_t last_;
    std::string text_;
};

// What a device answers to one byte sent at the host's line speed.
using DeviceRule = std::function<std::vector<std::uint8_t>(std::uint8_t byte, int baud)>;

struct EmulatedDevice {
    DeviceRule rule;                // null: hears everything, answers nothing
    int refusesBaud = 0;            // an adapter that cannot do this speed
};

class LoggedPort final : public hw::SerialPort {
public:
    LoggedPort(WireLog& log, EmulatedDevice& device, std::string name)
        : log_(log), device_(device), name_(std::move(name)) {}
    ~LoggedPort() override { log_.Add("close " + name_); }

    bool Configure(const hw::LineSettings& s) override {
        const bool refused = s.baud == device_.refusesBaud;
        log_.Add("line " + std::to_string(s.baud) + "," + s.parity + "," + std::to_string(s.dataBits) + "," +
                 std::to_string(s.stopBits) + (refused ? " refused" : ""));
        if (!refused) baud_ = s.baud;
        return !refused;
    }
    bool SetTimeouts(int readMs, int writeMs) override {
        log_.Add("timeouts " + std::to_string(readMs) + "/" + std::to_string(writeMs));
        readTimeoutMs_ = readMs;
        return true;
    }
    void ClearErrors() override { log_.Add("clear"); }
    bool SetDtr(bool on) override {
        log_.Add(std::string("dtr ") + (on ? "1" : "0"));
        return true;
    }
    bool SetRts(bool on) override {
        log_.Add(std::string("rts ") + (on ? "1" : "0"));
        return true;
    }
    bool WriteByte(std::uint8_t byte) override {
        log_.Add("write " + std::to_string(byte));
        if (device_.rule) {
            for (const std::uint8_t answer : device_.rule(byte, baud_)) pending_.push_back(answer);
        }
        return true;
    }
    void DiscardInput() override {
        log_.Add("discard " + std::to_string(pending_.size()));
        pending_.clear();
    }
    int ReadByte() override {
        if (pending_.empty()) {
            log_.Clock().Advance(static_cast<std::uint32_t>(readTimeoutMs_));
            log_.Add("read none");
            return -1;
        }
        const int byte = pending_.front();
        pending_.pop_front();
        log_.Add("read " + std::to_string(byte));
        return byte;
    }

private:
    WireLog& log_;
    EmulatedDevice& device_;
    std::string name_;
    int baud_ = 0;
    int readTimeoutMs_ = 0;
    std::deque<std::uint8_t> pending_;
};

// Serial ports that are the devices named in `devices`; any other path does
// not open.
inline void InstallLoggedBackend(WireLog& log, std::map<std::string, EmulatedDevice>& devices) {
    hw::InstallSerialBackend(
        [&log, &devices](const std::string& path) -> std::unique_ptr<hw::SerialPort> {
            const auto it = devices.find(path);
            log.Add("open " + path + (it == devices.end() ? " fails" : ""));
            if (it == devices.end()) return nullptr;
            return std::make_unique<LoggedPort>(log, it->second, path);
        },
        [] { return std::vector<std::string>{}; });
}

}  // namespace movrant::test
