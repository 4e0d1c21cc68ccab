#include "doctor/doctor_probes.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "hardware/core/serial_port.h"
#include "hardware/serial/mode_text.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

// A flooding device must not keep the doctor reading for ever.
constexpr std::size_t kMaxKeptBytes = 16;
// After an answer, further bytes are collected only briefly.
constexpr int kTrailingReadMs = 30;

// The doctor runs on a thread of its own, so it sleeps where the search, on
// the window's thread, waits on the hardware layer's clock.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Send(SerialPort& port, int byte) {
    port.ClearErrors();
    port.WriteByte(static_cast<std::uint8_t>(byte));
    Pause(2);
}

// The first byte within the port's read time-out, then whatever follows
// closely behind it.
std::vector<int> Collect(SerialPort& port) {
    std::vector<int> bytes;
    port.ClearErrors();
    const int first = port.ReadByte();
    if (first < 0) return bytes;
    bytes.push_back(first);
    port.SetTimeouts(kTrailingReadMs, kWriteTimeoutMs);
    while (bytes.size() < kMaxKeptBytes) {
        const int next = port.ReadByte();
        if (next < 0) break;
        bytes.push_back(next);
    }
    port.SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
    return bytes;
}

void Prepare(SerialPort& port, ProbePreparation preparation) {
    switch (preparation) {
    case ProbePreparation::ElevenZeros:
        for (int i = 0; i < kPreparationZeros; ++i) Send(port, 0);
        Pause(kAfterZerosMs);
        break;
    case ProbePreparation::DtrPulse:
        port.SetDtr(false);
        Pause(kDtrPulseMs);
        port.SetDtr(true);
        break;
    case ProbePreparation::None:
        break;
    }
}

// Answers to the preparation are not an answer to the question.
std::vector<int> Drain(SerialPort& port) {
    std::vector<int> stale;
    port.SetTimeouts(1, kWriteTimeoutMs);
    for (std::size_t i = 0; i < 4 * kMaxKeptBytes; ++i) {
        const int byte = port.ReadByte();
        if (byte < 0) break;
        if (stale.size() < kMaxKeptBytes) stale.push_back(byte);
    }
    port.SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
    return stale;
}

DeviceKind KindOf(const ProbeAnswer* answer) { return answer ? answer->kind : kSimulation; }

}  // namespace

ProbeOutcome RunDoctorProbe(const std::string& device, const SerialProbe& probe, int listenFirstMs,
                            int arduinoWaitMs) {
    const auto start = std::chrono::steady_clock::now();
    ProbeOutcome outcome;
    outcome.probe = &probe;
    {
        std::unique_ptr<SerialPort> port = OpenSerialDevice(device);
        outcome.opened = port != nullptr;
        const std::optional<LineSettings> settings = ParseLineSettings(probe.settings);
        if (port) {
            port->ClearErrors();
            outcome.configured = settings && port->Configure(*settings) &&
                                 port->SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
        }
        if (outcome.configured) {
            // The same modem lines as the serial link sets after opening.
            port->SetRts(false);
            port->SetDtr(true);
            if (listenFirstMs > 0) {
                port->SetTimeouts(listenFirstMs, kWriteTimeoutMs);
                outcome.unasked = Collect(*port);
                port->SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);
            }
            Prepare(*port, probe.preparation);
            if (probe.arduinoStart && arduinoWaitMs > 0) {
                outcome.arduinoWaitMs = arduinoWaitMs;
                Pause(arduinoWaitMs);
            }
            outcome.toPreparation = Drain(*port);

            Send(*port, probe.query);
            outcome.reply = Collect(*port);
            outcome.found = KindOf(MatchAnswer(probe.answers, outcome.reply.empty() ? -1 : outcome.reply.front()));
            if (outcome.found == kSimulation && probe.secondQuery != 0) {
                Send(*port, probe.secondQuery);
                outcome.secondReply = Collect(*port);
                const int second = outcome.secondReply.empty() ? -1 : outcome.secondReply.front();
                outcome.found = KindOf(MatchAnswer(probe.secondAnswers, second));
            }
        }
    }  // the port closes here; closing belongs to the probe's time
    outcome.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

PortReplay ReplayProbes(const std::string& device, const ReplayTiming& timing, const std::function<bool()>& goOn,
                        const std::function<void(const ProbeOutcome&)>& seen) {
    PortReplay replay;
    for (const SerialProbe& probe : SerialProbes()) {
        if (!goOn()) {
            replay.stopped = true;
            break;
        }
        const bool first = replay.outcomes.empty();
        replay.outcomes.push_back(
            RunDoctorProbe(device, probe, first ? timing.listenFirstMs : 0, timing.arduinoWaitMs));
        const ProbeOutcome& outcome = replay.outcomes.back();
        seen(outcome);
        if (!outcome.opened || outcome.found != kSimulation) break;
    }
    return replay;
}

}  // namespace movrant::hw
