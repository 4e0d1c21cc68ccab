#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boardsim/pty_board.h"
#include "common/text_codec.h"
#include "doctor/doctor_test_support.h"
#include "doctor/scripted_pty.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/boards/serial_probes.h"
#include "hardware/operations.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::Board;
using movrant::boardsim::PtyBoard;
using movrant::test::Dump;
using movrant::test::HasLine;
using movrant::test::ScriptedPty;
using Kind = hw::FindingKind;

class DoctorOnPorts : public movrant::test::HardwareTest {
protected:
    // COM1 alone: no USB, no library, no unmapped devices of this computer.
    // The emulated boards answer at once, so no wait for an Arduino's start
    // (as the command line's tests give --arduino-wait 0).
    hw::DoctorReport ExamineCom1(const hw::DoctorCallbacks& callbacks = {}) {
        hw::DoctorOptions options;
        options.inForce = hw::CurrentBoardInForce();
        options.onlyPort = 1;
        options.arduinoWaitMs = 0;
        return hw::RunConnectionDoctor(options, callbacks);
    }
};

TEST_F(DoctorOnPorts, SilentPortAnswersNoProbeAndProgressReachesTheEnd) {
    ScriptedPty pty;
    MapPorts({{1, pty.DevicePath()}});
    std::vector<std::pair<int, int>> steps;
    hw::DoctorCallbacks callbacks;
    callbacks.progress = [&steps](int done, int total) { steps.emplace_back(done, total); };
    const hw::DoctorReport report = ExamineCom1(callbacks);

    EXPECT_TRUE(report.boards.empty());
    // The map, the device's checks, the seven probes.
    EXPECT_EQ(movrant::test::LinesOf(report, Kind::Info).size(), 1u + 1u + 7u) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Info, {"(COM1): vorhanden, Lesen und Schreiben erlaubt, lässt sich öffnen"}));
    EXPECT_TRUE(HasLine(report, Kind::Info, {"Probe DL410 (9600,N,8,2, Frage 12): keine Antwort."}));
    EXPECT_TRUE(HasLine(report, Kind::Info, {"Frage 1): keine Antwort; auf 211 keine Antwort."}));
    EXPECT_TRUE(HasLine(report, Kind::Problem, {pty.DevicePath() + " (COM1): keine Karte antwortet", "Abhilfe: "}))
        << Dump(report);
    EXPECT_EQ(report.summary, "Ergebnis: keine Karte gefunden, 1 Problem (siehe Abhilfe).");
    // Each probe sent its bytes: eleven zeros and the query for most of them.
    EXPECT_GE(pty.Received(), 5 * 12);

    ASSERT_FALSE(steps.empty());
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].first, steps[i].first);
    EXPECT_EQ(steps.back().first, steps.back().second);
}

TEST_F(DoctorOnPorts, DeviceAnsweringWronglyIsShownInHexAndDecimal) {
    // Something at 9600 baud that is none of our boards: it answers every
    // command with '?', and the faster probes hear only noise.
    ScriptedPty pty([](std::uint8_t byte, int baud) {
        return baud == 9600 && byte != 0 ? std::vector<std::uint8_t>{0x3F} : std::vector<std::uint8_t>{};
    });
    MapPorts({{1, pty.DevicePath()}});
    const hw::DoctorReport report = ExamineCom1();

    EXPECT_TRUE(report.boards.empty()) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Info, {"Probe DL410", "Antwort 0x3F (63), erwartet 240."})) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Info, {"Probe Arduino als CompuLAB", "Antwort 0x3F (63), erwartet 2."}));
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"antwortet, aber nicht wie eine bekannte Karte.", "Firmware"}));
}

TEST_F(DoctorOnPorts, DeviceTalkingByItselfIsCaughtBeforeTheFirstQuery) {
    ScriptedPty pty({}, 20);
    MapPorts({{1, pty.DevicePath()}});
    const hw::DoctorReport report = ExamineCom1();
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"sendet von selbst, ohne gefragt zu sein: 0x55 (85) × ", "Abhilfe: "}))
        << Dump(report);
    // Its chatter answers the RSBOX question (anything but 0 to 211), so the
    // search would take it; the doctor says so and doubts it.
    EXPECT_TRUE(HasLine(report, Kind::Found, {"RSBOX erkannt"})) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"RSBOX erkannt, aber das Gerät sendet auch ungefragt", "Abhilfe: "}))
        << Dump(report);
}

TEST_F(DoctorOnPorts, MissingDeviceAndPlainFileAreNamed) {
    const std::string file = UsbFolder() + "/kein-geraet";
    std::ofstream(file) << "x";
    struct Case {
        std::string device;
        std::string says;
    };
    for (const Case& c : {Case{"/dev/movrant-nirgends", "(COM1): Gerät fehlt. Abhilfe: "},
                          Case{file, "(COM1): ist eine Datei, kein serielles Gerät."}}) {
        MapPorts({{1, c.device}});
        const hw::DoctorReport report = ExamineCom1();
        EXPECT_TRUE(HasLine(report, Kind::Problem, {c.device + " " + c.says})) << Dump(report);
        EXPECT_EQ(movrant::test::LinesOf(report, Kind::Info).size(), 1u) << "no probe on " << c.device;
    }
}

TEST_F(DoctorOnPorts, UnmappedComNumberIsAProblemOfItsOwn) {
    MapPorts({{2, "/dev/null"}});
    const hw::DoctorReport report = ExamineCom1();
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"COM1: keinem Gerät zugeordnet.", "movrant-cli ports"})) << Dump(report);
}

struct BoardCase {
    // the emulated board and the kind the search takes it as
    Board board;
    hw::DeviceKind kind;
};

class DoctorFindsBoards : public DoctorOnPorts, public ::testing::WithParamInterface<BoardCase> {};

// The doctor replays the search's probes on its own port object: for every
// emulated board it must name what the search then takes.
TEST_P(DoctorFindsBoards, AsTheSearchDoesButTakesNothing) {
    PtyBoard board(GetParam().board);
    MapPorts({{1, board.DevicePath()}});
    const hw::DoctorReport report = ExamineCom1();

    ASSERT_EQ(report.boards.size(), 1u) << Dump(report);
    EXPECT_EQ(report.boards[0].kind, GetParam().kind);
    EXPECT_FALSE(report.boards[0].inUse);
    EXPECT_TRUE(HasLine(report, Kind::Found, {"erkannt.", report.boards[0].statusText})) << Dump(report);
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation) << "the doctor only reports";
    EXPECT_EQ(hw::CurrentComPort(), 0);

    ASSERT_EQ(hw::SearchHardware(), GetParam().kind);
    EXPECT_EQ(report.boards[0].statusText, movrant::Win1252ToUtf8(hw::SearchStatusText(hw::CurrentDeviceKind())));
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, DoctorFindsBoards,
                         ::testing::Values(BoardCase{Board::Dl410, hw::kDl410}, BoardCase{Board::Sios, hw::kSios},
                                           BoardCase{Board::CompuLab, hw::kCompuLab},
                                           BoardCase{Board::CControl, hw::kCControl},
                                           BoardCase{Board::RsBox, hw::kRsBox},
                                           BoardCase{Board::Zelle, hw::kDl410},
                                           BoardCase{Board::Camface, hw::kCamface},
                                           BoardCase{Board::Mbad210, hw::kMbad210},
                                           BoardCase{Board::Arduino, hw::kCompuLab}),
                         [](const ::testing::TestParamInfo<BoardCase>& tested) {
                             return std::string(movrant::boardsim::InfoOf(tested.param.board).name);
                         });

TEST_F(DoctorOnPorts, PortInForceIsReportedAndNotTouched) {
    PtyBoard board(Board::CompuLab);
    MapPorts({{1, board.DevicePath()}});
    ASSERT_TRUE(hw::ProbeComPort(1));
    // The probe's last bytes (outputs off) may still be on their way.
    ASSERT_TRUE(board.WaitForTail({81, 0}, 2000));
    board.ClearReceived();

    const hw::DoctorReport report = ExamineCom1();
    EXPECT_TRUE(HasLine(report, Kind::Found,
                        {"(COM1): in Benutzung durch dieses Programm (Hardware: CompuLab an Com 1.)."}))
        << Dump(report);
    ASSERT_EQ(report.boards.size(), 1u);
    EXPECT_TRUE(report.boards[0].inUse);
    EXPECT_FALSE(board.WaitForReceived(1, 300)) << ::testing::PrintToString(board.Received());
    // Still the program's: it reads on as before.
    board.ChangeIo([](movrant::boardsim::BoardIo& io) { io.inputs = 0x5A; });
    EXPECT_EQ(hw::ReadInputs(), 0x5A);
}

// The doctor knows the board in force only from the snapshot it is handed,
// never from the hardware state, which belongs to another thread.
TEST_F(DoctorOnPorts, TheBoardInForceIsWhatTheSnapshotSays) {
    ScriptedPty pty;
    MapPorts({{1, pty.DevicePath()}});
    ASSERT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
    hw::DoctorOptions options;
    options.onlyPort = 1;
    options.inForce = {hw::kSios, 1, pty.DevicePath(), ""};
    const hw::DoctorReport report = hw::RunConnectionDoctor(options);
    EXPECT_TRUE(HasLine(report, Kind::Found, {"(COM1): in Benutzung durch dieses Programm (Hardware: SIOS an Com 1.)."}))
        << Dump(report);
    EXPECT_EQ(pty.Received(), 0);
}

// A child process holds the device open under a name of the test's choice,
// as ModemManager does with a freshly plugged ttyACM.
class HoldingProcess {
public:
    HoldingProcess(const std::string& device, const char* name) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            // A process of its own: none of the test's descriptors (the
            // pseudo-terminal's far end among them) come along.
            for (int inherited = 3; inherited < 1024; ++inherited) {
                if (inherited != ready[1]) close(inherited);
            }
            const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
            prctl(PR_SET_NAME, name);
            (void)!write(ready[1], fd >= 0 ? "y" : "n", 1);
            for (;;) pause();
        }
        close(ready[1]);
        char c = 0;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        close(ready[0]);
    }
    ~HoldingProcess() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

TEST_F(DoctorOnPorts, PortHeldByAnotherProcessNamesItAndModemManagerApart) {
    struct Case {
        const char* name;
        std::string advice;
    };
    for (const Case& c : {Case{"ModemManager", "sudo systemctl stop ModemManager"},
                          Case{"minicom", "Abhilfe: dieses Programm beenden"}}) {
        ScriptedPty pty;
        MapPorts({{1, pty.DevicePath()}});
        HoldingProcess holder(pty.DevicePath(), c.name);
        const hw::DoctorReport report = ExamineCom1();
        EXPECT_TRUE(HasLine(report, Kind::Problem,
                            {"belegt von " + std::string(c.name),
                             std::string(c.name) + " (PID " + std::to_string(holder.Pid()) + ")", c.advice}))
            << Dump(report);
    }
}

// A board emulator in another process keeps both ends of its pseudo-terminal
// open; that is the device itself, not a program in the way.
TEST_F(DoctorOnPorts, EmulatorHoldingItsOwnPseudoTerminalIsNoHolder) {
    int path[2];
    ASSERT_EQ(pipe(path), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(1);
        const char* name = ptsname(master);
        const int slave = open(name, O_RDWR | O_NOCTTY);
        (void)!write(path[1], name, std::strlen(name));
        close(path[1]);
        for (;;) pause();
        (void)slave;
    }
    close(path[1]);
    char name[64] = {};
    ASSERT_GT(read(path[0], name, sizeof name - 1), 0);
    close(path[0]);
    MapPorts({{1, name}});
    const hw::DoctorReport report = ExamineCom1();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(HasLine(report, Kind::Problem, {"belegt von"})) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"keine Karte antwortet"})) << Dump(report);
}

// movrant-cli copied into a folder of its own that every user may enter:
// the checkout (and so the built program) may lie in a folder that nobody
// may not enter, a clone under /root or inside mktemp -d.
class ProgramForEveryone {
public:
    ProgramForEveryone() {
        char folder[] = "/tmp/movrant-for-everyone-XXXXXX";
        EXPECT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        path_ = folder_ + "/movrant-cli";
        EXPECT_EQ(chmod(folder_.c_str(), 0755), 0);
        std::filesystem::copy_file(MOVRANT_CLI, path_);
        EXPECT_EQ(chmod(path_.c_str(), 0755), 0);
    }
    ~ProgramForEveryone() { std::filesystem::remove_all(folder_); }
    ProgramForEveryone(const ProgramForEveryone&) = delete;
    ProgramForEveryone& operator=(const ProgramForEveryone&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

// Runs `movrant-cli doctor --port COM1` as the user nobody and returns its
// standard output; the exit status goes to `status`.
std::string DoctorAsNobody(const std::string& device, int* status) {
    const ProgramForEveryone program;
    // Everything the child needs is made before the fork: after it, in a
    // process with threads, only async-signal-safe calls.
    const passwd* nobody = getpwnam("nobody");
    EXPECT_NE(nobody, nullptr);
    const uid_t uid = nobody ? nobody->pw_uid : 0;
    const gid_t gid = nobody ? nobody->pw_gid : 0;
    const std::string ports = "MOVRANT_PORTS=COM1=" + device;
    char* const argv[] = {const_cast<char*>(program.Path().c_str()), const_cast<char*>("doctor"),
                          const_cast<char*>("--port"), const_cast<char*>("COM1"), nullptr};
    char* const envp[] = {const_cast<char*>(ports.c_str()), const_cast<char*>("LANG=C.UTF-8"), nullptr};
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        if (uid == 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(99);
        // The test's own folder may be closed to nobody too.
        if (chdir("/") != 0) _exit(97);
        execve(argv[0], argv, envp);
        _exit(98);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int wait = 0;
    waitpid(child, &wait, 0);
    *status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return text;
}

// Root may open anything, so the check runs as nobody in a child process (the
// whole command line program, started under that user). The pseudo-terminal
// gets the owner and mode of a USB adapter's device first, crw-rw---- root
// dialout, and then keeps the mode a pseudo-terminal is created with.
TEST_F(DoctorOnPorts, DeviceForbiddenToTheUserGetsTheGroupAdvice) {
    ScriptedPty pty;
    if (geteuid() != 0) {
        // Without root: take the rights away from the owner, which binds us too.
        ASSERT_EQ(chmod(pty.DevicePath().c_str(), 0), 0);
        MapPorts({{1, pty.DevicePath()}});
        const hw::DoctorReport report = ExamineCom1();
        EXPECT_TRUE(HasLine(report, Kind::Problem, {"keine Berechtigung: die Rechte c---------", "Abhilfe: "}))
            << Dump(report);
        return;
    }
    const group* dialout = getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    ASSERT_EQ(chown(pty.DevicePath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(pty.DevicePath().c_str(), 0660), 0);
    int status = -1;
    std::string out = DoctorAsNobody(pty.DevicePath(), &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("! " + pty.DevicePath() + " (COM1): keine Berechtigung: Lesen und Schreiben dürfen nur der "
                                                 "Besitzer und die Gruppe dialout; nobody ist nicht in der Gruppe dialout. "
                                                 "Abhilfe: sudo usermod -aG dialout nobody, dann neu anmelden."),
              std::string::npos)
        << out;
    EXPECT_EQ(pty.Received(), 0) << "nothing was sent to a port that did not open";

    ASSERT_EQ(chmod(pty.DevicePath().c_str(), 0620), 0);
    out = DoctorAsNobody(pty.DevicePath(), &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("(COM1): keine Berechtigung: die Rechte crw--w---- (Besitzer root, Gruppe dialout) lassen "
                       "nobody nicht lesen und schreiben."),
              std::string::npos)
        << out;
}

// /dev/null is held open by nearly every process; it is no serial port, and
// the doctor names nobody as holding it.
TEST_F(DoctorOnPorts, HoldersAreNamedOnlyForDevicesThatCanBeSerialPorts) {
    HoldingProcess holder("/dev/null", "minicom");
    MapPorts({{1, "/dev/null"}});
    const hw::DoctorReport report = ExamineCom1();
    EXPECT_FALSE(HasLine(report, Kind::Problem, {"belegt von"})) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"/dev/null (COM1): ist kein serielles Gerät"})) << Dump(report);
}

// What the system says stays, marked as the system's words.
TEST_F(DoctorOnPorts, SystemMessagesAreMarkedAsTheSystems) {
    const std::string loop = UsbFolder() + "/schleife";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    MapPorts({{1, loop}});
    const hw::DoctorReport report = ExamineCom1();
    EXPECT_TRUE(HasLine(report, Kind::Problem,
                        {loop + " (COM1): Gerät nicht lesbar (Meldung des Systems: Too many levels of symbolic links)."}))
        << Dump(report);
}

// The search never looks beyond COM50: such a port is listed with the reason,
// and not a byte is sent to it.
TEST_F(DoctorOnPorts, PortsBeyondTheSearchAreListedNotProbed) {
    ScriptedPty pty;
    MapPorts({{51, pty.DevicePath()}});
    hw::DoctorOptions options;
    options.arduinoWaitMs = 0;
    const hw::DoctorReport report = hw::RunConnectionDoctor(options);
    EXPECT_TRUE(HasLine(report, Kind::Info, {"COM51=" + pty.DevicePath()})) << Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Problem, {pty.DevicePath() + " (COM51): die Suche prüft nur COM1 bis COM50"}))
        << Dump(report);
    EXPECT_FALSE(HasLine(report, Kind::Info, {"Probe "})) << Dump(report);
    EXPECT_EQ(pty.Received(), 0);
}

TEST_F(DoctorOnPorts, CancelStopsBetweenProbesWithAPartialReport) {
    ScriptedPty first;
    ScriptedPty second;
    MapPorts({{1, first.DevicePath()}, {2, second.DevicePath()}});
    std::atomic<bool> cancel{false};
    hw::DoctorCallbacks callbacks;
    callbacks.cancel = &cancel;
    callbacks.finding = [&cancel](const hw::DoctorFinding& f) {
        if (f.text.find("Probe DL410") != std::string::npos) cancel = true;
    };
    hw::DoctorOptions options;
    const hw::DoctorReport report = hw::RunConnectionDoctor(options, callbacks);
    EXPECT_TRUE(report.cancelled);
    EXPECT_NE(report.summary.find("abgebrochen"), std::string::npos) << report.summary;
    for (const hw::DoctorFinding& f : report.findings) {
        EXPECT_NE(f.comPort, 2) << hw::FindingLine(f);
        EXPECT_EQ(f.text.find("Probe SIOS"), std::string::npos) << hw::FindingLine(f);
    }
}

}  // namespace
