#pragma once
// The report's sentences about one port's replayed probes: a line for what
// each probe heard, the board it names, and what the answers of the whole
// port add up to. Texts are UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "doctor/doctor_probes.h"
#include "doctor/doctor_report.h"

namespace movrant::hw {

// A probe on a silent port costs about half a second; one that takes far
// longer has hung in opening or closing the port.
inline constexpr long long kProbeLimitMs = 3000;

struct ProbeSentences {
    std::vector<DoctorFinding> findings;
    std::optional<FoundBoard> board;
};

class PortSentences {
public:
    // `subject`: the port as the report names it, "/dev/ttyUSB0 (COM2)".
    PortSentences(int comPort, std::string device, std::string subject)
        : comPort_(comPort), device_(std::move(device)), subject_(std::move(subject)) {}

    // The lines for one probe, in the replay's order.
    ProbeSentences Probe(const ProbeOutcome& outcome);

    // The closing line when the port's probes named no board: it answers,
    // but not as a known board, or nobody answers at all.
    std::vector<DoctorFinding> End(const PortReplay& replay) const;

private:
    DoctorFinding Line(FindingKind kind, std::string text, std::string advice = {}) const;

    int comPort_;
    std::string device_;
    std::string subject_;
    bool talks_ = false;
    bool answered_ = false;
};

// The German board name of a kind ("CompuLAB", "SIOS", ...).
const char* BoardName(DeviceKind kind);

// "0x0C (12), 0xF0 (240)"; three or more equal bytes in a row as "0x55 (85) × 16".
std::string BytesText(const std::vector<int>& bytes);

}  // namespace movrant::hw
