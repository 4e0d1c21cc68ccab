#pragma once
// An in-memory serial port for tests: records every byte written and answers
// reads from a queue of replies (-1 when the queue is empty, as a time-out).
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "hardware/serial_port.h"

namespace movrant::test {

struct ScriptedLine {
    std::vector<int> written;
    std::deque<int> replies;
};

class ScriptedSerialPort final : public hw::SerialPort {
public:
    explicit ScriptedSerialPort(std::shared_ptr<ScriptedLine> line) : line_(std::move(line)) {}
    bool Configure(const hw::LineSettings&) override { return true; }
    bool SetTimeouts(int, int) override { return true; }
    void ClearErrors() override {}
    bool SetDtr(bool) override { return true; }
    bool SetRts(bool) override { return true; }
    bool WriteByte(std::uint8_t byte) override {
        line_->written.push_back(byte);
        return true;
    }
    int ReadByte() override {
        if (line_->replies.empty()) return -1;
        const int b = line_->replies.front();
        line_->replies.pop_front();
        return b;
    }

private:
    std::shared_ptr<ScriptedLine> line_;
};

}  // namespace movrant::test
