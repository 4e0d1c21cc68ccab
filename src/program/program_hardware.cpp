/*
 * Forwards each ProgramHardware operation unchanged to the hw function of the same name, so a run
 * through LayerHardware() drives the process-wide hardware layer directly and adds no state or
 * checks of its own.
 */
#include "program/program_hardware.h"

#include "hardware/operations.h"

namespace movrant {
namespace {

class HardwareLayer final : public ProgramHardware {
public:
    int ReadAnalog(int channel) override { return hw::ReadAnalog(channel); }
    int ReadInputs() override { return hw::ReadInputs(); }
    void WriteOutputs(int value) override { hw::WriteOutputs(value); }
    int LastOutputs() override { return hw::LastOutputs(); }
    void WriteAnalog(int channel, int value) override { hw::WriteAnalog(channel, value); }
    void WriteControlPort(int value) override { hw::WriteControlPort(value); }
    int ReadControlPort() override { return hw::ReadControlPort(); }
    int ReadStartButton() override { return hw::ReadStartButton(); }
    void StartStopwatch() override { hw::StartStopwatch(); }
    std::uint32_t StopwatchElapsed() override { return hw::StopwatchElapsed(); }
};

}  // namespace

ProgramHardware& LayerHardware() {
    // A function-local static is built once, on the first call, and every later call returns that
    // same object.
    static HardwareLayer layer;
    return layer;
}

}  // namespace movrant
