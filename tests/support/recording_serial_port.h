#pragma once
// A serial port in memory that writes down every call the link makes on it:
// line setting, time-outs, modem lines and bytes, in order. For what a
// pseudo-terminal cannot show (RTS, DTR) or cannot do (refuse a setting).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "hardware/core/serial_port.h"

namespace movrant::test {

struct RecordedLine {
    std::vector<std::string> calls;  // "open /dev/x", "rts 1", "write 12", ...
    std::deque<int> replies;         // answers to reads; -1 when empty
    bool refuseConfiguration = false;
    bool refuseModemLines = false;

    std::vector<int> Written() const {
        std::vector<int> bytes;
        for (const std::string& c : calls) {
            if (c.rfind("write ", 0) == 0) bytes.push_back(std::stoi(c.substr(6)));
        }
        return bytes;
    }
    std::vector<std::string> ModemCalls() const {
        std::vector<std::string> lines;
        for (const std::string& c : calls) {
            if (c.rfind("rts", 0) == 0 || c.rfind("dtr", 0) == 0) lines.push_back(c);
        }
        return lines;
    }
};

class RecordingSerialPort final : public hw::SerialPort {
public:
    explicit RecordingSerialPort(std::shared_ptr<RecordedLine> line) : line_(std::move(line)) {}
    ~RecordingSerialPort() override { line_->calls.push_back("close"); }

    bool Configure(const hw::LineSettings& s) override {
        line_->calls.push_back("configure " + std::to_string(s.baud) + "," + s.parity + "," +
                               std::to_string(s.dataBits) + "," + std::to_string(s.stopBits));
        return !line_->refuseConfiguration;
    }
    bool SetTimeouts(int readMs, int writeMs) override {
        line_->calls.push_back("timeouts " + std::to_string(readMs) + "/" + std::to_string(writeMs));
        return true;
    }
    void ClearErrors() override {}
    bool SetDtr(bool on) override {
        line_->calls.push_back(std::string("dtr ") + (on ? "1" : "0"));
        return !line_->refuseModemLines;
    }
    bool SetRts(bool on) override {
        line_->calls.push_back(std::string("rts ") + (on ? "1" : "0"));
        return !line_->refuseModemLines;
    }
    bool WriteByte(std::uint8_t byte) override {
        line_->calls.push_back("write " + std::to_string(byte));
        return true;
    }
    // The scripted replies stand for answers still to come, so they stay.
    void DiscardInput() override { line_->calls.push_back("discard"); }
    int ReadByte() override {
        if (line_->replies.empty()) return -1;
        const int b = line_->replies.front();
        line_->replies.pop_front();
        return b;
    }

private:
    std::shared_ptr<RecordedLine> line_;
};

// Installs a backend whose every device opens as a recording port on `line`.
inline void InstallRecordingBackend(const std::shared_ptr<RecordedLine>& line) {
    hw::InstallSerialBackend(
        [line](const std::string& path) -> std::unique_ptr<hw::SerialPort> {
            line->calls.push_back("open " + path);
            return std::make_unique<RecordingSerialPort>(line);
        },
        [] { return std::vector<std::string>{}; });
}

}  // namespace movrant::test
