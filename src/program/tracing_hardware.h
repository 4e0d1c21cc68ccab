#pragma once
// Passes every operation on to another ProgramHardware and reports each board
// access as one line: "WriteOutputs 5", "ReadAnalog 1 -> 254",
// "ReadInputs -> 37", "WriteAnalog 2 17", "WriteControlPort 1",
// "ReadControlPort -> 0", "ReadStartButton -> 128".
// LastOutputs and the stopwatch touch no board and are not reported: a wait
// polls the stopwatch once per step and would bury the board traffic.
#include <functional>
#include <string_view>

#include "program/program_hardware.h"

namespace movrant {

class TracingHardware final : public ProgramHardware {
public:
    using Sink = std::function<void(std::string_view line)>;

    TracingHardware(ProgramHardware& inner, Sink sink) : inner_(inner), sink_(std::move(sink)) {}

    int ReadAnalog(int channel) override;
    int ReadInputs() override;
    void WriteOutputs(int value) override;
    int LastOutputs() override { return inner_.LastOutputs(); }
    void WriteAnalog(int channel, int value) override;
    void WriteControlPort(int value) override;
    int ReadControlPort() override;
    int ReadStartButton() override;
    void StartStopwatch() override { inner_.StartStopwatch(); }
    std::uint32_t StopwatchElapsed() override { return inner_.StopwatchElapsed(); }

private:
    ProgramHardware& inner_;
    Sink sink_;
};

}  // namespace movrant
