#pragma once
// What the connection doctor found, finding by finding, and the two ways it is
// written out: plain German text (the window's dialog, the terminal, a bug
// report) and JSON for scripts. Texts are UTF-8; paths in them are shown as
// ShownPath shows them, so they come out byte for byte and no control
// character reaches a terminal. Texts from the hardware layer (the status
// bar's) are converted from Windows-1252 where they are taken in.
#include <string>
#include <vector>

#include "hardware/core/device_kind.h"

namespace movrant::hw {

enum class FindingKind {
    Info,     // a fact worth knowing, nothing wrong with it
    Problem,  // a reason why no board may be found; carries advice
    Found,    // a board answered as it should (or is in use by this program)
};

struct DoctorFinding {
    FindingKind kind = FindingKind::Info;
    std::string subject;  // "/dev/ttyUSB0 (COM2)", "CompuLAB USB", "Hygro-Karte USB"
    std::string text;     // what was seen, one sentence
    std::string advice;   // "Abhilfe: ..." for a problem, may be empty
    int comPort = 0;      // the COM number the finding belongs to, 0 for none
};

struct FoundBoard {
    DeviceKind kind = kSimulation;
    int comPort = 0;          // serial boards
    std::string where;        // device path, USB socket or library
    std::string statusText;   // as the status bar would show it after a search
    bool inUse = false;       // the board this program has in force already
};

struct DoctorReport {
    std::vector<DoctorFinding> findings;
    std::vector<FoundBoard> boards;
    bool cancelled = false;
    std::string summary;
};

// "subject: text Abhilfe: ..." on one line.
std::string FindingLine(const DoctorFinding& finding);

// The one-line summary for what was found so far.
std::string SummaryOf(const DoctorReport& report);

// The whole report: one line per finding, problems marked with "!" and boards
// with "+", then the summary.
std::string ReportText(const DoctorReport& report);

// {"boardFound":..., "cancelled":..., "summary":..., "boards":[...], "findings":[...]}
std::string ReportJson(const DoctorReport& report);

}  // namespace movrant::hw
