#pragma once
// The search's probes (hardware/boards/probe_table.h) replayed by the
// connection doctor on a port object of its own: the same rows in the same
// order, with the same line settings, preparation, questions, answers and wait
// for an Arduino's start. But nothing is taken, and every byte that comes back
// is kept, so the doctor can tell "nothing" from "the wrong answer" from "a
// device that talks by itself".
#include <functional>
#include <string>
#include <vector>

#include "hardware/boards/probe_table.h"

namespace movrant::hw {

struct ReplayTiming {
    // Read this long before the first probe's first byte, to catch a device
    // that talks by itself.
    int listenFirstMs = 0;
    // The search's wait for an Arduino's start (--arduino-wait).
    int arduinoWaitMs = kArduinoStartMs;
};

// What one probe saw.
struct ProbeOutcome {
    const SerialProbe* probe = nullptr;
    bool opened = false;       // the port object opened
    bool configured = false;   // it took the probe's line setting
    int arduinoWaitMs = 0;     // waited for an Arduino's start before the question
    std::vector<int> unasked;  // bytes before any question (only when listening first)
    std::vector<int> toPreparation;  // answers to the eleven zeros or the DTR pulse
    std::vector<int> reply;    // the answer to the question and what followed it
    std::vector<int> secondReply;
    DeviceKind found = kSimulation;
    long long elapsedMs = 0;
};

// One row of the table on `device`, through the serial backend, with the
// search's time-outs.
ProbeOutcome RunDoctorProbe(const std::string& device, const SerialProbe& probe, int listenFirstMs,
                            int arduinoWaitMs);

// The whole table on `device`, in the search's order. `goOn` is asked before
// each probe (false stops the replay); `seen` gets each outcome at once. The
// replay ends after a probe whose answer names a board, or one whose port did
// not open.
struct PortReplay {
    std::vector<ProbeOutcome> outcomes;
    bool stopped = false;  // `goOn` said stop
};
PortReplay ReplayProbes(const std::string& device, const ReplayTiming& timing, const std::function<bool()>& goOn,
                        const std::function<void(const ProbeOutcome&)>& seen);

}  // namespace movrant::hw
