#include "hardware/boards/serial_probes.h"

#include <string>

#include "hardware/core/clock.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/hardware_ui.h"
#include "hardware/operations.h"
#include "hardware/serial/serial_link.h"

namespace movrant::hw {
namespace {

constexpr const char* k9600Two = ":9600,N,8,2";
constexpr const char* k9600One = ":9600,N,8,1";
constexpr const char* k19200 = ":19200,N,8,2";
constexpr const char* k38400 = ":38400,N,8,2";

std::string ModeFor(int n, const char* suffix) { return "COM" + std::to_string(n) + suffix; }

std::string TitleFor(const char* board, int n) { return board + std::to_string(n); }

int Query(int command) {
    SendByte(command);
    return ReceiveByte();
}

// Eleven zeros complete whatever command a board may still be waiting for a
// parameter byte of, so the query that follows is read as a command.
bool OpenAndFlush(int n, const char* suffix) {
    if (!OpenComPort(ModeFor(n, suffix))) return false;
    for (int i = 0; i < 11; ++i) SendByte(0);
    WaitMs(10);
    return true;
}

void Take(DeviceKind kind) {
    Hw().DeviceKind = kind;
    WriteOutputs(0);
}

// The DL410 and the MBAD210 want RTS on once taken. Without a question RTS
// comes first; after a "Yes" it comes last.
bool TakeWithRts(DeviceKind kind, const std::string& title) {
    if (CurrentHardwareUi().ctrlDown()) {
        if (!CurrentHardwareUi().confirm(title, kTakeBoardQuestion)) return false;
        Take(kind);
        SetComRts(true);
    } else {
        SetComRts(true);
        Take(kind);
    }
    return true;
}

bool TakeIfWanted(DeviceKind kind, const std::string& title) {
    if (!UserTakesBoard(title)) return false;
    Take(kind);
    return true;
}

struct Identity {
    DeviceKind kind;
    const char* title;
};

// Three boards answer the query 1 at 19200 baud, each in its own way.
const Identity* IdentifyBy19200Reply(int reply) {
    static constexpr Identity kSiosBoard{kSios, "SIOS an COM"};
    static constexpr Identity kCControlBoard{kCControl, "CControl an COM"};
    static constexpr Identity kCompuLabBoard{kCompuLab, "CompuLAB an COM"};
    if (reply == 10) return &kSiosBoard;
    if (reply == 20) return &kCControlBoard;
    if (reply >= 200 && reply <= 209) return &kCompuLabBoard;
    return nullptr;
}

}  // namespace

bool ProbeDl410(int n) {
    if (!OpenAndFlush(n, k9600Two) || Query(12) != 240) return false;
    return TakeWithRts(kDl410, TitleFor("DL410 (Zelle) an COM", n));
}

bool Probe19200(int n) {
    if (!OpenAndFlush(n, k19200)) return false;
    if (const Identity* board = IdentifyBy19200Reply(Query(1))) {
        if (TakeIfWanted(board->kind, TitleFor(board->title, n))) return true;
    }
    return Query(211) > 0 && TakeIfWanted(kRsBox, TitleFor("RSBOX an COM", n));
}

bool ProbeCControl(int n) {
    return OpenAndFlush(n, k9600Two) && Query(1) == 20 && TakeIfWanted(kCControl, TitleFor("CCONTROL an COM", n));
}

bool ProbeZelle(int n) {
    return OpenAndFlush(n, k9600Two) && Query(13) == 1 && TakeIfWanted(kDl410, TitleFor("Zelle an COM", n));
}

bool ProbeCamface(int n) {
    return OpenAndFlush(n, k19200) && Query(13) == 33 && TakeIfWanted(kCamface, TitleFor("CAMFACE an COM", n));
}

bool ProbeMbad210(int n) {
    if (!OpenComPort(ModeFor(n, k38400))) return false;
    // A DTR pulse resets the MBAD210 into its command mode.
    SetComDtr(false);
    WaitMs(100);
    SetComDtr(true);
    if (Query(1) != 100) return false;
    return TakeWithRts(kMbad210, TitleFor("MBAD210 an COM", n));
}

bool ProbeArduino(int n) {
    const std::string mode = ModeFor(n, k9600One);
    if (!OpenComPort(mode)) return false;
    // Opening the port resets most Arduinos; the box gives it time to boot.
    CurrentHardwareUi().inform("Teste jetzt: " + mode);
    return Query(13) == 2 && TakeIfWanted(kCompuLab, TitleFor("ARDUINO als CompuLab an COM", n));
}

bool ProbeComPort(int n) {
    using Probe = bool (*)(int);
    static constexpr Probe kProbes[] = {ProbeDl410,   Probe19200,   ProbeCControl, ProbeZelle,
                                        ProbeCamface, ProbeMbad210, ProbeArduino};
    for (Probe probe : kProbes) {
        if (probe(n)) return true;
    }
    return false;
}

}  // namespace movrant::hw
