/*
 * Runs the probe table against COM n. RunSerialProbe opens the port with the row's mode text,
 * prepares the board, asks the row's question and matches the reply against the row's answers. On
 * a match, Take applies the Ctrl rule and takes the board. If the first answer named no board, or
 * its board was refused, the row's second question gets one more try. ProbeComPort goes through
 * the rows in table order and stops at the first board taken; the per-board wrappers each run a
 * single row by its id.
 */
#include "hardware/boards/serial_probes.h"

#include <string>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/operations.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

// One byte out and one byte back. A missing reply comes back as -1, which MatchAnswer matches to
// nothing.
int Query(int command) {
    SendByte(command);
    return ReceiveByte();
}

void Prepare(ProbePreparation preparation) {
    switch (preparation) {
    case ProbePreparation::ElevenZeros:
        // The zeros complete any command still waiting for its parameter, and the kAfterZerosMs
        // pause (10) follows before the question is sent.
        for (int i = 0; i < kPreparationZeros; ++i) SendByte(0);
        WaitMs(kAfterZerosMs);
        break;
    case ProbePreparation::DtrPulse:
        // A DTR pulse resets the MBAD210 into its command mode.
        SetComDtr(false);
        WaitMs(kDtrPulseMs);
        SetComDtr(true);
        break;
    case ProbePreparation::None:
        break;
    }
}

// The kind must be set before writing, because WriteOutputs dispatches on it; the 0 then goes out
// in the new board's protocol.
void TakeBoard(DeviceKind kind) {
    Hw().DeviceKind = kind;
    WriteOutputs(0);
}

// Asks under the answer's title while Ctrl is held. With RTS wanted, RTS
// comes first when nobody is asked, and last after a "Yes".
bool Take(const SerialProbe& probe, const ProbeAnswer& answer, int n) {
    // Example: title "X" and n = 3 give the box title "X3".
    const std::string title = answer.title + std::to_string(n);
    if (!probe.rtsWhenTaken) {
        if (!UserTakesBoard(title)) return false;
        TakeBoard(answer.kind);
        return true;
    }
    // Ctrl is read here directly, not through UserTakesBoard, because RTS has to be placed before
    // or after the question depending on whether there is one.
    if (CurrentHardwareUi().ctrlDown()) {
        if (!CurrentHardwareUi().confirm(title, kTakeBoardQuestion)) return false;
        TakeBoard(answer.kind);
        SetComRts(true);
    } else {
        SetComRts(true);
        TakeBoard(answer.kind);
    }
    return true;
}

}  // namespace

bool RunSerialProbe(const SerialProbe& probe, int n) {
    const std::string mode = ProbeModeText(n, probe);
    // A port that will not open fails only this row; ProbeComPort goes on to the next one.
    if (!OpenComPort(mode)) return false;
    Prepare(probe.preparation);
    // Opening the port restarts most Arduinos; the box gives it time to boot.
    if (probe.arduinoStart) CurrentHardwareUi().inform(kArduinoNotice + mode);
    // A refused board falls through to the second question, just like a reply that matched
    // nothing.
    if (const ProbeAnswer* answer = MatchAnswer(probe.answers, Query(probe.query))) {
        if (Take(probe, *answer, n)) return true;
    }
    // secondQuery 0 means the row has no second question.
    if (probe.secondQuery == 0) return false;
    const ProbeAnswer* second = MatchAnswer(probe.secondAnswers, Query(probe.secondQuery));
    return second && Take(probe, *second, n);
}

bool ProbeDl410(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::Dl410), n); }
bool Probe19200(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::By19200), n); }
bool ProbeCControl(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::CControl), n); }
bool ProbeZelle(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::Zelle), n); }
bool ProbeCamface(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::Camface), n); }
bool ProbeMbad210(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::Mbad210), n); }
bool ProbeArduino(int n) { return RunSerialProbe(SerialProbeOf(ProbeId::Arduino), n); }

// The first row that takes a board ends the loop, so later rows never open the port.
bool ProbeComPort(int n) {
    for (const SerialProbe& probe : SerialProbes()) {
        if (RunSerialProbe(probe, n)) return true;
    }
    return false;
}

}  // namespace movrant::hw
