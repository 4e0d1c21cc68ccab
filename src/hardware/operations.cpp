#include "hardware/operations.h"

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/simulation.h"
#include "hardware/serial/serial_link.h"
#include "hardware/usb/usb_boards.h"

// One switch per operation is the whole dispatch: each case is the branch of
// one board, in that board's own one-byte protocol. C-Control speaks SIOS.

namespace movrant::hw {
namespace {

// The boards' protocols have no framing: a reply is known only by coming
// after its command. A late reply to an earlier question, or bytes a board
// sends unasked, would be taken for the answer to this one. So whatever is
// waiting is dropped before the first byte of each operation, and never
// between a command and its parameter or inside the RSBOX's sequence, where
// the board's own answers are on their way.
void Command(int byte) {
    DiscardWaitingInput();
    SendByte(byte);
}

int Exchange(int command) {
    Command(command);
    return ReceiveByte();
}

// The RSBOX answers both analogue inputs to one command sequence.
void RsBoxReadBoth() {
    Command(176);
    WaitMs(1);
    SendByte(210);
    WaitMs(1);
    (void)ReceiveByte();
    SendByte(210);
    WaitMs(1);
    Hw().LastAnalogB = ReceiveByte();
    SendByte(210);
    WaitMs(1);
    Hw().LastAnalogA = ReceiveByte();
}

int Mbad210ReadAnalog(int channel) {
    if (channel != 1 && channel != 2) return 0;
    Command(channel == 1 ? 56 : 57);
    const int high = ReceiveByte();
    const int low = ReceiveByte();
    // A lost low byte must not pass as a smaller valid reading.
    if (high < 0 || low < 0) return -1;
    return high * 256 + low;
}

}  // namespace

int ReadAnalog(int channel) {
    HardwareState& hw = Hw();
    switch (hw.DeviceKind) {
    case kSimulation:
        return SimulatedAnalog(channel, MsClock());
    case kCompuLab:
        return Exchange(channel == 1 ? 60 : 58);
    case kSios:
    case kCControl:
        return Exchange(channel + 47);
    case kDl410:
        Command(7);
        SendByte(channel);
        hw.LastAnalogA = ReceiveByte();
        return hw.LastAnalogA;
    case kRsBox:
        if (channel != 1 && channel != 2) return 0;
        RsBoxReadBoth();
        return channel == 1 ? hw.LastAnalogA : hw.LastAnalogB;
    case kCamface:
        return Exchange(channel == 1 ? 48 : 50);
    case kCompuLabUsb:
        return CompuLabUsbReadAnalog(channel);  // every channel refreshes the outputs
    case kHygroCard:
        return HygroReadAnalog(channel);
    case kMbad210:
        return Mbad210ReadAnalog(channel);
    default:
        return 0;
    }
}

int ReadInputs() {
    HardwareState& hw = Hw();
    switch (hw.DeviceKind) {
    case kSimulation:
    case kMbad210:
        return ReadAnalog(1);
    case kCompuLab:
    case kRsBox:
        return Exchange(211);
    case kSios:
    case kCControl:
        return Exchange(32);
    case kDl410: {
        int reply = Exchange(12);
        if (reply < 0) reply = 0;
        hw.LastInputs = reply;
        return reply >> 4;
    }
    case kCamface:
        return Exchange(64);
    case kCompuLabUsb:
        return CompuLabUsbReadInputs();
    case kHygroCard:
        return HygroReadInputs();
    default:
        return 127;
    }
}

void WriteOutputs(int value) {
    HardwareState& hw = Hw();
    switch (hw.DeviceKind) {
    case kCompuLab:
    case kRsBox:
        Command(81);
        SendByte(value);
        break;
    case kSios:
    case kCControl:
        Command(16);
        SendByte(value);
        break;
    case kDl410:
        // Four outputs, in the upper half; the lower half stays set.
        Command(11);
        SendByte((value & 15) * 16 + 15);
        break;
    case kCamface:
        Command(72);
        SendByte(value);
        break;
    case kMbad210:
        Command(64);
        SendByte(value);
        break;
    case kCompuLabUsb:
        CompuLabUsbWriteOutputs(value);
        break;
    case kHygroCard:
        HygroWriteOutputs(value);
        break;
    default:  // simulation and unknown kinds: only remembered
        break;
    }
    hw.LastOutputs = value;
}

int LastOutputs() { return Hw().LastOutputs; }

void WriteAnalog(int channel, int value) {
    switch (Hw().DeviceKind) {
    case kSios:
    case kCControl:
        Command(channel + 63);
        SendByte(value);
        break;
    case kCamface:
        if (channel == 1 || channel == 2) {
            Command(channel == 1 ? 58 : 60);
            SendByte(value);
        }
        break;
    default:
        break;
    }
}

void WriteControlPort(int value) {
    if (Hw().DeviceKind == kSimulation) return;
    Command(14);
    SendByte(value < 0 ? 0 : value);
}

int ReadControlPort() {
    if (Hw().DeviceKind == kDl410) {
        const int reply = Exchange(15);
        return reply < 0 ? 0 : reply;
    }
    return ReadAnalog(1) & 128;
}

int ReadStartButton() {
    if (Hw().DeviceKind == kDl410) {
        const int result = 1 - Exchange(13);
        return result < 0 ? 0 : result;
    }
    return ReadAnalog(1) & 128;
}

void StartStopwatch() { Hw().StopwatchStart = MsClock(); }

std::uint32_t StopwatchElapsed() { return MsClock() - Hw().StopwatchStart; }

}  // namespace movrant::hw
