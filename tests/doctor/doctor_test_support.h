#pragma once
// Shared by the doctor tests: runs the doctor on the hardware test fixture's
// environment and reads its findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doctor/connection_doctor.h"
#include "hardware/boards/board_test_support.h"

namespace movrant::test {

inline std::vector<std::string> LinesOf(const hw::DoctorReport& report, hw::FindingKind kind) {
    std::vector<std::string> lines;
    for (const hw::DoctorFinding& f : report.findings) {
        if (f.kind == kind) lines.push_back(hw::FindingLine(f));
    }
    return lines;
}

// Whether some finding of `kind` contains all of `parts`.
inline bool HasLine(const hw::DoctorReport& report, hw::FindingKind kind, const std::vector<std::string>& parts) {
    const std::vector<std::string> lines = LinesOf(report, kind);
    return std::any_of(lines.begin(), lines.end(), [&parts](const std::string& line) {
        return std::all_of(parts.begin(), parts.end(),
                           [&line](const std::string& p) { return line.find(p) != std::string::npos; });
    });
}

inline std::string Dump(const hw::DoctorReport& report) { return hw::ReportText(report); }

}  // namespace movrant::test
