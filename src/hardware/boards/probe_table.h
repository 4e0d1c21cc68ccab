#pragma once
// The seven serial probes as data, in the order the search tries them on each
// port: which line setting, how the board is prepared, what it is asked, which
// answers stand for which board, the question asked when the first answer told
// nothing, the title of the "Übernehmen?" box, whether RTS goes on when the
// board is taken, and whether an Arduino is given its time to start first.
//
// The search (serial_probes.cpp) walks this table to take a board; the
// connection doctor walks the same table to replay the probes on a port of its
// own. Texts are Windows-1252 like the rest of the hardware layer.
#include <span>
#include <string>

#include "hardware/core/device_kind.h"

namespace movrant::hw {

// Before the question: eleven zeros complete whatever command a board may
// still wait for a parameter of; the MBAD210 wants a DTR pulse instead.
enum class ProbePreparation { None, ElevenZeros, DtrPulse };

inline constexpr int kPreparationZeros = 11;
inline constexpr int kAfterZerosMs = 10;
inline constexpr int kDtrPulseMs = 100;

// An Arduino restarts whenever its port is opened and answers only some two
// seconds later. The search shows "Teste jetzt: " + mode before its question
// (the window's box gives the time; the command line waits this long unless
// told otherwise), and the doctor waits the same.
inline constexpr int kArduinoStartMs = 2000;
inline constexpr const char* kArduinoNotice = "Teste jetzt: ";

// A reply from `low` to `high` stands for the board `kind`, which the search
// takes after asking under `title` + n while Ctrl is held.
struct ProbeAnswer {
    int low;
    int high;
    DeviceKind kind;
    const char* title;
};

struct SerialProbe {
    const char* boards;    // the boards it looks for, as the doctor names them
    const char* settings;  // "19200,N,8,2"
    ProbePreparation preparation;
    bool arduinoStart;     // the notice and the Arduino's start before the question
    int query;
    std::span<const ProbeAnswer> answers;
    // Asked when the first answer named no board or its board was refused;
    // 0: none, the probe fails.
    int secondQuery;
    std::span<const ProbeAnswer> secondAnswers;
    // The DL410 and the MBAD210 want RTS on once taken.
    bool rtsWhenTaken;
};

// In the search's order: DL410, 19200 baud (SIOS, C-Control, CompuLAB, else
// RSBOX), C-Control, Zelle, CAMFACE, MBAD210, Arduino.
std::span<const SerialProbe> SerialProbes();

enum class ProbeId { Dl410, By19200, CControl, Zelle, Camface, Mbad210, Arduino };
const SerialProbe& SerialProbeOf(ProbeId id);

// The answer `reply` matches, or null (also for -1, no reply).
const ProbeAnswer* MatchAnswer(std::span<const ProbeAnswer> answers, int reply);

// The expected answers as the doctor writes them: "10, 20 oder 200 bis 209".
std::string ExpectedAnswersText(std::span<const ProbeAnswer> answers);

// "COM3:19200,N,8,2": the mode text OpenComPort takes.
std::string ProbeModeText(int n, const SerialProbe& probe);

}  // namespace movrant::hw
