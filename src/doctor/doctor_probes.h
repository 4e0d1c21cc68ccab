#pragma once
// The search's seven serial probes, replayed by the connection doctor on a
// port object of its own: the same line settings, preparation bytes, queries
// and expected answers as serial_probes.cpp, but nothing is taken and every
// byte that comes back is kept, so the doctor can tell "nothing" from "the
// wrong answer" from "a device that talks by itself".
#include <functional>
#include <string>
#include <vector>

#include "hardware/core/device_kind.h"
#include "hardware/core/serial_port.h"

namespace movrant::hw {

struct DoctorProbe {
    const char* name;      // the boards it looks for
    const char* settings;  // "19200,N,8,2"
    bool dtrPulse;         // MBAD210: a DTR pulse instead of the eleven zeros
    bool zeros;            // eleven zeros and 10 ms first
    int query;
    const char* expected;  // the expected answers, for the report
    // The board an answer stands for, or kSimulation.
    DeviceKind (*identify)(int reply);
    int secondQuery;       // 0: none; Probe19200 asks 211 when 1 told nothing
    DeviceKind (*identifySecond)(int reply);
    // An Arduino restarts whenever its port is opened; the search's notice
    // box gives it the time to boot that the doctor has to wait instead.
    bool waitsForBoot = false;
};

// In the search's order.
const std::vector<DoctorProbe>& DoctorProbes();

// The German board name of a kind ("CompuLAB", "SIOS", ...).
const char* BoardName(DeviceKind kind);

struct ProbeOutcome {
    bool opened = false;       // the port object opened
    bool configured = false;   // it took the probe's line setting
    std::vector<int> unasked;  // bytes before any query (only when listening first)
    std::vector<int> toPreparation;  // answers to the eleven zeros or the DTR pulse
    std::vector<int> reply;    // the answer to the query and what followed it
    std::vector<int> secondReply;
    DeviceKind found = kSimulation;
    long long elapsedMs = 0;
};

// Runs one probe on `device` through the serial backend, with the search's
// time-outs. `listenFirstMs` > 0 reads that long before sending anything;
// `bootWaitMs` > 0 waits that long after opening before the preparation.
ProbeOutcome RunDoctorProbe(const std::string& device, const DoctorProbe& probe, int listenFirstMs,
                            int bootWaitMs = 0);

// "0x0C (12), 0xF0 (240)"; three or more equal bytes in a row as "0x55 (85) × 16".
std::string BytesText(const std::vector<int>& bytes);

}  // namespace movrant::hw
