#pragma once
// The hardware operations a control program uses, behind one seam so that the
// command-line tool can trace them and tests can script inputs. The default,
// LayerHardware(), is the hardware layer itself.
#include <cstdint>

namespace movrant {

class ProgramHardware {
public:
    virtual ~ProgramHardware() = default;
    virtual int ReadAnalog(int channel) = 0;
    virtual int ReadInputs() = 0;
    virtual void WriteOutputs(int value) = 0;
    virtual int LastOutputs() = 0;
    virtual void WriteAnalog(int channel, int value) = 0;
    virtual void WriteControlPort(int value) = 0;
    virtual int ReadControlPort() = 0;
    virtual int ReadStartButton() = 0;
    virtual void StartStopwatch() = 0;
    virtual std::uint32_t StopwatchElapsed() = 0;
};

// The process-wide hardware layer (board in force, or the simulation).
ProgramHardware& LayerHardware();

}  // namespace movrant
