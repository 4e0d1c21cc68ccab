// How long the connection doctor takes for 1, 5 and 50 mapped ports of each
// kind: devices that do not exist, devices this user may not open, silent
// pseudo-terminals and emulated boards, next to the search's own time on the
// same silent ports. A timed run that prints its figures:
//   doctor_speed_bench [--quick] [--forbidden DEVICE]
// --quick stops at 5 ports. --forbidden names a device the running user may
// not open (run as a normal user, e.g. /dev/ttyS0 of group dialout).
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_ports.h"
#include "boardsim/pty_board.h"
#include "doctor/connection_doctor.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/operations.h"
#include "hardware/serial/port_map.h"
#include "hardware/serial/qt_serial_port.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Board;
using movrant::boardsim::Fault;
using movrant::boardsim::PtyBoard;

using movrant::bench::MapComPorts;

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Print(const char* what, std::size_t ports, double seconds, const char* check) {
    std::printf("%-34s %2zu ports: %8.3f s total, %8.1f ms per port  %s\n", what, ports, seconds,
                1000.0 * seconds / static_cast<double>(ports), check);
    std::fflush(stdout);
}

// No wait for an Arduino's start: the emulated boards answer at once, and the
// search timed beside the doctor has nobody at its "Teste jetzt: " box either.
hw::DoctorReport Doctor() {
    hw::DoctorOptions options;
    options.arduinoWaitMs = 0;
    return hw::RunConnectionDoctor(options);
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    std::string forbidden;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) quick = true;
        if (std::strcmp(argv[i], "--forbidden") == 0 && i + 1 < argc) forbidden = argv[++i];
    }
    setenv("MOVRANT_USB_DIR", "/nonexistent/movrant-usb", 1);
    setenv("MOVRANT_USB8IOADD", "/nonexistent/libusb8ioadd.so", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QCoreApplication app(qtArgc, qtArgv);
    const hw::ScopedQtSerialBackend serialPorts;

    std::vector<std::size_t> counts = {1, 5, 50};
    if (quick) counts.pop_back();
    for (const std::size_t n : counts) {
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < n; ++i) missing.push_back("/dev/movrant-fehlt" + std::to_string(i));
        MapComPorts(missing);
        // The fixed part (map, USB folder, library in a child process) is in
        // every run; the empty map shows it alone.
        if (n == 1) {
            MapComPorts({});
            Print("doctor, no port (fixed part)", 1, Seconds([] { Doctor(); }), "");
            MapComPorts(missing);
        }
        hw::DoctorReport report;
        double seconds = Seconds([&] { report = Doctor(); });
        Print("doctor, missing devices", n, seconds, report.boards.empty() ? "(none found)" : "(UNEXPECTED BOARD)");
        if (!forbidden.empty()) {
            MapComPorts(std::vector<std::string>(n, forbidden));
            seconds = Seconds([&] { report = Doctor(); });
            Print("doctor, devices without permission", n, seconds,
                  report.findings.size() > n ? "(problems reported)" : "(UNEXPECTED: no findings)");
        }
    }
    for (const std::size_t n : counts) {
        std::vector<std::unique_ptr<PtyBoard>> silent;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < n; ++i) {
            silent.push_back(std::make_unique<PtyBoard>(Board::CompuLab));
            silent.back()->SetFault(Fault::Silence);
            paths.push_back(silent.back()->DevicePath());
        }
        MapComPorts(paths);
        hw::DoctorReport report;
        double seconds = Seconds([&] { report = Doctor(); });
        Print("doctor, silent pseudo-terminals", n, seconds,
              report.boards.empty() ? "(none found)" : "(UNEXPECTED BOARD)");
        hw::DeviceKind kind = -1;
        seconds = Seconds([&] { kind = hw::SearchHardware(); });
        Print("search, same silent ports", n, seconds, kind == hw::kSimulation ? "(none found)" : "(UNEXPECTED BOARD)");
    }
    for (const std::size_t n : counts) {
        std::vector<std::unique_ptr<PtyBoard>> boards;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < n; ++i) {
            boards.push_back(std::make_unique<PtyBoard>(i % 2 == 0 ? Board::CompuLab : Board::Dl410));
            paths.push_back(boards.back()->DevicePath());
        }
        MapComPorts(paths);
        hw::DoctorReport report;
        const double seconds = Seconds([&] { report = Doctor(); });
        char check[64];
        std::snprintf(check, sizeof check, "(%zu boards found)", report.boards.size());
        Print("doctor, emulated CompuLAB/DL410", n, seconds, check);
    }
    return 0;
}
