#pragma once
// The connection doctor: why the hardware search finds no board, port by port,
// with one German line of advice per problem. It looks at the COM map the next
// search would use, each mapped device (exists, may be opened, held by another
// process, takes the line settings), replays the search's probes on every
// device that opens and keeps whatever comes back, and checks the CompuLAB USB
// stand-in's sockets and the humidity card's library.
//
// It shares nothing with the board in force: it builds its own port map, opens
// its own port objects through the serial backend and never the hardware
// state's port; the board in force is handed in as a snapshot (BoardInForce),
// and its port is reported as "in Benutzung durch dieses Programm" without
// being touched. So it may run on any thread while the window goes on reading
// that board. It takes no board: a board it finds is only reported.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "doctor/board_in_force.h"
#include "doctor/doctor_report.h"
#include "hardware/boards/probe_table.h"

namespace movrant::hw {

struct DoctorOptions {
    BoardInForce inForce;
    std::optional<int> onlyPort;  // examine this COM number only, no USB
    // Time limits of single steps, in milliseconds.
    int openTimeoutMs = 1000;
    int usbTimeoutMs = 500;
    int libraryTimeoutMs = 3000;
    // The doctor listens this long on a port before sending its first byte,
    // to catch a device that talks by itself.
    int listenFirstMs = 100;
    // The search's wait for an Arduino's start before its question, on every
    // port (the command line's --arduino-wait).
    int arduinoWaitMs = kArduinoStartMs;
};

struct DoctorCallbacks {
    // Each finding as soon as it is made (on the doctor's thread).
    std::function<void(const DoctorFinding&)> finding;
    // Steps done out of the steps planned; the plan may grow once.
    std::function<void(int done, int total)> progress;
    // Looked at between steps; true stops the doctor with a partial report.
    const std::atomic<bool>* cancel = nullptr;
};

DoctorReport RunConnectionDoctor(const DoctorOptions& options, const DoctorCallbacks& callbacks = {});

}  // namespace movrant::hw
