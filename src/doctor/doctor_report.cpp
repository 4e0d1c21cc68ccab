/*
 * Turns a DoctorReport into output: one line per finding with a two-character marker, then a
 * German summary, or a JSON object whose text fields go through JsonString. A summary stored in
 * the report is used as it stands. Only an empty one is built from the boards and the number of
 * problem findings, so ReportText and ReportJson show the same summary for the same report.
 */
#include "doctor/doctor_report.h"

#include <cstdio>

#include "common/json_string.h"

namespace movrant::hw {
namespace {

// Lower-case names for the JSON "kind" field; they are literals, so they are written without
// escaping. Any kind other than Problem and Found, Info included, comes out as "info".
const char* KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Problem:
        return "problem";
    case FindingKind::Found:
        return "found";
    default:
        return "info";
    }
}

// Two characters for every kind, so the finding texts line up in ReportText.
const char* Marker(FindingKind kind) {
    switch (kind) {
    case FindingKind::Problem:
        return "! ";
    case FindingKind::Found:
        return "+ ";
    default:
        return "  ";
    }
}

int ProblemCount(const DoctorReport& report) {
    int count = 0;
    for (const DoctorFinding& f : report.findings) count += f.kind == FindingKind::Problem ? 1 : 0;
    return count;
}

}  // namespace

std::string FindingLine(const DoctorFinding& finding) {
    std::string line = finding.subject.empty() ? finding.text : finding.subject + ": " + finding.text;
    if (!finding.advice.empty()) line += " " + finding.advice;
    return line;
}

// Example: no boards and two problems give "Ergebnis: keine Karte gefunden, 2 Probleme (siehe
// Abhilfe)."; found boards are listed instead, joined by "; ", and problems beside them add "
// Daneben 1 Problem.".
std::string SummaryOf(const DoctorReport& report) {
    const int problems = ProblemCount(report);
    const std::string problemText = problems == 1 ? "1 Problem" : std::to_string(problems) + " Probleme";
    std::string summary;
    if (!report.boards.empty()) {
        summary = "Ergebnis: ";
        for (std::size_t i = 0; i < report.boards.size(); ++i) {
            const FoundBoard& b = report.boards[i];
            if (i > 0) summary += "; ";
            summary += b.statusText;
            if (b.inUse) summary += " (in Benutzung)";
        }
    } else {
        summary = "Ergebnis: keine Karte gefunden";
        summary += problems > 0 ? ", " + problemText + " (siehe Abhilfe)." : ".";
    }
    if (!report.boards.empty() && problems > 0) summary += " Daneben " + problemText + ".";
    if (report.cancelled) summary += " Die Prüfung wurde abgebrochen, der Bericht ist unvollständig.";
    return summary;
}

std::string ReportText(const DoctorReport& report) {
    std::string text;
    for (const DoctorFinding& f : report.findings) text += Marker(f.kind) + FindingLine(f) + "\n";
    text += report.summary.empty() ? SummaryOf(report) : report.summary;
    text += "\n";
    return text;
}

std::string ReportJson(const DoctorReport& report) {
    std::string json = "{\"boardFound\": ";
    json += report.boards.empty() ? "false" : "true";
    json += ", \"cancelled\": ";
    json += report.cancelled ? "true" : "false";
    json += ", \"summary\": " + JsonString(report.summary.empty() ? SummaryOf(report) : report.summary);
    json += ", \"boards\": [";
    for (std::size_t i = 0; i < report.boards.size(); ++i) {
        const FoundBoard& b = report.boards[i];
        if (i > 0) json += ", ";
        // DeviceKind and ComPort are written as bare numbers; only the text fields pass through
        // JsonString.
        json += "{\"DeviceKind\": " + std::to_string(b.kind) + ", \"ComPort\": " + std::to_string(b.comPort) +
                ", \"where\": " + JsonString(b.where) + ", \"status\": " + JsonString(b.statusText) +
                ", \"inUse\": " + (b.inUse ? "true" : "false") + "}";
    }
    json += "], \"findings\": [";
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const DoctorFinding& f = report.findings[i];
        if (i > 0) json += ", ";
        json += "{\"kind\": \"" + std::string(KindName(f.kind)) + "\", \"ComPort\": " + std::to_string(f.comPort) +
                ", \"subject\": " + JsonString(f.subject) + ", \"text\": " + JsonString(f.text) +
                ", \"advice\": " + JsonString(f.advice) + "}";
    }
    json += "]}";
    return json;
}

}  // namespace movrant::hw
