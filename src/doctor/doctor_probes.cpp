#include "doctor/doctor_probes.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "hardware/serial/mode_text.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

// A flooding device must not keep the doctor reading for ever.
constexpr std::size_t kMaxKeptBytes = 16;
// After an answer, further bytes are collected only briefly.
constexpr int kTrailingReadMs = 30;

DeviceKind Dl410Reply(int r) { return r == 240 ? kDl410 : kSimulation; }
DeviceKind By19200Reply(int r) {
    if (r == 10) return kSios;
    if (r == 20) return kCControl;
    if (r >= 200 && r <= 209) return kCompuLab;
    return kSimulation;
}
DeviceKind RsBoxReply(int r) { return r > 0 ? kRsBox : kSimulation; }
DeviceKind CControlReply(int r) { return r == 20 ? kCControl : kSimulation; }
DeviceKind ZelleReply(int r) { return r == 1 ? kDl410 : kSimulation; }
DeviceKind CamfaceReply(int r) { return r == 33 ? kCamface : kSimulation; }
DeviceKind Mbad210Reply(int r) { return r == 100 ? kMbad210 : kSimulation; }
DeviceKind ArduinoReply(int r) { return r == 2 ? kCompuLab : kSimulation; }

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

}  // namespace

const std::vector<DoctorProbe>& DoctorProbes() {
    static const std::vector<DoctorProbe> probes = {
        {"DL410", "9600,N,8,2", false, true, 12, "240", Dl410Reply, 0, nullptr},
        {"SIOS, C-Control, CompuLAB, RSBOX", "19200,N,8,2", false, true, 1, "10, 20 oder 200 bis 209",
         By19200Reply, 211, RsBoxReply},
        {"C-Control", "9600,N,8,2", false, true, 1, "20", CControlReply, 0, nullptr},
        {"Zelle", "9600,N,8,2", false, true, 13, "1", ZelleReply, 0, nullptr},
        {"CAMFACE", "19200,N,8,2", false, true, 13, "33", CamfaceReply, 0, nullptr},
        {"MBAD210", "38400,N,8,2", true, false, 1, "100", Mbad210Reply, 0, nullptr},
        {"Arduino als CompuLAB", "9600,N,8,1", false, false, 13, "2", ArduinoReply, 0, nullptr, true},
    };
    return probes;
}

const char* BoardName(DeviceKind kind) {
    switch (kind) {
    case kCompuLab:
        return "CompuLAB";
    case kSios:
        return "SIOS";
    case kDl410:
        return "DL410 (Zelle)";
    case kRsBox:
        return "RSBOX";
    case kCamface:
        return "CAMFACE";
    case kCompuLabUsb:
        return "CompuLAB USB";
    case kCControl:
        return "C-Control";
    case kHygroCard:
        return "Hygro-Karte USB";
    case kMbad210:
        return "MBAD210";
    default:
        return "keine";
    }
}

ProbeOutcome RunDoctorProbe(const std::string& device, const DoctorProbe& probe, int listenFirstMs,
                            int bootWaitMs) {
    const auto start = std::chrono::steady_clock::now();
    ProbeOutcome outcome;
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
            if (bootWaitMs > 0) Pause(bootWaitMs);
            if (probe.zeros) {
                for (int i = 0; i < 11; ++i) Send(*port, 0);
                Pause(10);
            }
            if (probe.dtrPulse) {
                port->SetDtr(false);
                Pause(100);
                port->SetDtr(true);
            }
            // Answers to the zeros are not an answer to the query.
            port->SetTimeouts(1, kWriteTimeoutMs);
            for (std::size_t i = 0; i < 4 * kMaxKeptBytes; ++i) {
                const int stale = port->ReadByte();
                if (stale < 0) break;
                if (outcome.toPreparation.size() < kMaxKeptBytes) outcome.toPreparation.push_back(stale);
            }
            port->SetTimeouts(kReadTimeoutMs, kWriteTimeoutMs);

            Send(*port, probe.query);
            outcome.reply = Collect(*port);
            const int reply = outcome.reply.empty() ? -1 : outcome.reply.front();
            outcome.found = probe.identify(reply);
            if (outcome.found == kSimulation && probe.secondQuery != 0) {
                Send(*port, probe.secondQuery);
                outcome.secondReply = Collect(*port);
                const int second = outcome.secondReply.empty() ? -1 : outcome.secondReply.front();
                outcome.found = probe.identifySecond(second);
            }
        }
    }  // the port closes here; closing belongs to the probe's time
    outcome.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

std::string BytesText(const std::vector<int>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        char one[40];
        std::snprintf(one, sizeof one, "0x%02X (%d)", bytes[i], bytes[i]);
        if (!text.empty()) text += ", ";
        text += one;
        // A device that repeats itself is shown once with the count.
        if (run > 2) {
            text += " \xD7 " + std::to_string(run);
        } else {
            run = 1;
        }
        i += run;
    }
    return text;
}

}  // namespace movrant::hw
