/*
 * Holds the seven serial probes, each with its port settings, a preparation, an Arduino flag, a
 * query value and the replies it accepts. Only the 19200-baud probe has a second query, with its
 * own replies. MatchAnswer finds which board a reply names, and the text helpers build messages
 * from the same rows.
 */
#include "hardware/boards/probe_table.h"

#include <array>

namespace movrant::hw {
namespace {

using Preparation = ProbePreparation;

constexpr ProbeAnswer kDl410Answers[] = {{240, 240, kDl410, "DL410 (Zelle) an COM"}};
// Three boards answer 1 at 19200 baud, each in its own way.
constexpr ProbeAnswer k19200Answers[] = {
    {10, 10, kSios, "SIOS an COM"},
    {20, 20, kCControl, "CControl an COM"},
    {200, 209, kCompuLab, "CompuLAB an COM"},
};
// Any input byte but 0 (or none) is an RSBOX.
constexpr ProbeAnswer kRsBoxAnswers[] = {{1, 255, kRsBox, "RSBOX an COM"}};
constexpr ProbeAnswer kCControlAnswers[] = {{20, 20, kCControl, "CCONTROL an COM"}};
constexpr ProbeAnswer kZelleAnswers[] = {{1, 1, kDl410, "Zelle an COM"}};
constexpr ProbeAnswer kCamfaceAnswers[] = {{33, 33, kCamface, "CAMFACE an COM"}};
constexpr ProbeAnswer kMbad210Answers[] = {{100, 100, kMbad210, "MBAD210 an COM"}};
constexpr ProbeAnswer kArduinoAnswers[] = {{2, 2, kCompuLab, "ARDUINO als CompuLab an COM"}};

// clang-format off
constexpr std::array<SerialProbe, 7> kProbes = {{
//   boards                               settings       preparation               Arduino query answers           2nd  2nd answers    RTS
    {"DL410",                             "9600,N,8,2",  Preparation::ElevenZeros, false,  12,  kDl410Answers,    0,   {},            true},
    {"SIOS, C-Control, CompuLAB, RSBOX",  "19200,N,8,2", Preparation::ElevenZeros, false,  1,   k19200Answers,    211, kRsBoxAnswers, false},
    {"C-Control",                         "9600,N,8,2",  Preparation::ElevenZeros, false,  1,   kCControlAnswers, 0,   {},            false},
    {"Zelle",                             "9600,N,8,2",  Preparation::ElevenZeros, false,  13,  kZelleAnswers,    0,   {},            false},
    {"CAMFACE",                           "19200,N,8,2", Preparation::ElevenZeros, false,  13,  kCamfaceAnswers,  0,   {},            false},
    {"MBAD210",                           "38400,N,8,2", Preparation::DtrPulse,    false,  1,   kMbad210Answers,  0,   {},            true},
    {"Arduino als CompuLAB",              "9600,N,8,1",  Preparation::None,        true,   13,  kArduinoAnswers,  0,   {},            false},
}};
// clang-format on

std::string AnswerText(const ProbeAnswer& a) {
    // One value stands as itself and a range reads, for example, "200 bis 209".
    return a.low == a.high ? std::to_string(a.low) : std::to_string(a.low) + " bis " + std::to_string(a.high);
}

}  // namespace

// A view of the static table that stays valid for the whole program.
std::span<const SerialProbe> SerialProbes() { return kProbes; }

// The id's value is taken as the row's position in the table, so it must lie from 0 to 6.
const SerialProbe& SerialProbeOf(ProbeId id) { return kProbes[static_cast<std::size_t>(id)]; }

const ProbeAnswer* MatchAnswer(std::span<const ProbeAnswer> answers, int reply) {
    for (const ProbeAnswer& a : answers) {
        // Both ends are inclusive and the first matching row wins. The pointer is into the static
        // tables, or null when nothing matches.
        if (reply >= a.low && reply <= a.high) return &a;
    }
    return nullptr;
}

std::string ExpectedAnswersText(std::span<const ProbeAnswer> answers) {
    std::string text;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // For k19200Answers this gives "10, 20 oder 200 bis 209"; a single answer stands alone,
        // and no answers give an empty string.
        if (i > 0) text += i + 1 == answers.size() ? " oder " : ", ";
        text += AnswerText(answers[i]);
    }
    return text;
}

std::string ProbeModeText(int n, const SerialProbe& probe) {
    // For example, port 3 with the DL410 row gives "COM3:9600,N,8,2".
    return "COM" + std::to_string(n) + ":" + probe.settings;
}

}  // namespace movrant::hw
