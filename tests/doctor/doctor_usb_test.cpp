#include <gtest/gtest.h>
#include <fcntl.h>
#include <link.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boardsim/usb_device_emulator.h"
#include "doctor/doctor_test_support.h"
#include "hardware/boards/hygro_emulator.h"
#include "hardware/core/hardware_state.h"

namespace {

namespace hw = movrant::hw;
using movrant::boardsim::CompuLabUsbEmulator;
using movrant::test::HasLine;
using movrant::test::ScopedEnv;
using Kind = hw::FindingKind;

// A socket file in the folder, listening as a driver stand-in would, but
// (unless a test accepts on it) never accepting: connections queue up and requests go unanswered.
class SilentListener {
public:
    SilentListener(const std::string& path, int backlog) {
        fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd_, backlog), 0);
        address_ = address;
    }
    ~SilentListener() {
        for (const int c : queued_) close(c);
        if (fd_ >= 0) close(fd_);
    }
    // Fills the listen queue, so the next connect has to wait.
    void FillQueue() {
        for (int i = 0; i < 16; ++i) {
            const int c = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(c, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0) {
                close(c);
                return;
            }
            queued_.push_back(c);
        }
    }
    int Fd() const { return fd_; }
    // Leaves the socket file behind with nobody listening on it.
    void Stop() {
        close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    sockaddr_un address_{};
    std::vector<int> queued_;
};

// A stand-in that is not ours: it answers every request with three bytes.
class StrangeDriver {
public:
    explicit StrangeDriver(const std::string& path) : listener_(path, 4) {
        fd_ = listener_.Fd();
        thread_ = std::thread([this] {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            unsigned char request[64];
            if (recv(c, request, sizeof request, 0) > 0) {
                const unsigned char reply[3] = {0x42, 0x00, 0x01};
                send(c, reply, sizeof reply, MSG_NOSIGNAL);
            }
            close(c);
        });
    }
    ~StrangeDriver() {
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
    }

private:
    SilentListener listener_;
    int fd_;
    std::thread thread_;
};

class DoctorOnUsb : public movrant::test::HardwareTest {
protected:
    hw::DoctorReport Examine(int libraryTimeoutMs = 3000) {
        hw::DoctorOptions options;
        options.inForce = hw::CurrentBoardInForce();
        options.usbTimeoutMs = 300;
        options.libraryTimeoutMs = libraryTimeoutMs;
        return hw::RunConnectionDoctor(options);
    }
    std::string Socket(int n) const { return UsbFolder() + "/CompuLABusb_" + std::to_string(n); }
};

TEST_F(DoctorOnUsb, MissingFolderAndEmptyFolderAreNamed) {
    {
        ScopedEnv folder("MOVRANT_USB_DIR", UsbFolder() + "/fehlt");
        const hw::DoctorReport report = Examine();
        EXPECT_TRUE(HasLine(report, Kind::Info, {"CompuLAB USB: kein Treiber-Ersatz: der Ordner " + UsbFolder() +
                                                     "/fehlt fehlt.",
                                                 "MOVRANT_USB_DIR"}))
            << movrant::test::Dump(report);
    }
    const hw::DoctorReport report = Examine();
    EXPECT_TRUE(HasLine(report, Kind::Info, {"CompuLAB USB: keine Geräte im Ordner " + UsbFolder()}))
        << movrant::test::Dump(report);
}

TEST_F(DoctorOnUsb, EachSocketGetsItsVerdict) {
    CompuLabUsbEmulator board(UsbFolder(), 0);
    CompuLabUsbEmulator refusing(UsbFolder(), 1);
    refusing.RefuseSetup(true);
    SilentListener silent(Socket(2), 4);
    SilentListener gone(Socket(3), 4);
    gone.Stop();
    SilentListener full(Socket(4), 0);
    full.FillQueue();
    StrangeDriver strange(Socket(5));

    const hw::DoctorReport report = Examine();
    const std::string dump = movrant::test::Dump(report);
    EXPECT_TRUE(HasLine(report, Kind::Found,
                        {"CompuLAB USB#0 (" + Socket(0) + "): antwortet auf die Einrichtung. Hardware: CompuLab USB#0"}))
        << dump;
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"CompuLAB USB#1", "verweigert die Einrichtung"})) << dump;
    EXPECT_TRUE(HasLine(report, Kind::Problem,
                        {"CompuLAB USB#2", "nimmt die Verbindung an, antwortet aber nicht (Zeitlimit von 300 ms"}))
        << dump;
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"CompuLAB USB#3", "niemand bedient diesen Anschluss", "Abhilfe: "}))
        << dump;
    EXPECT_TRUE(HasLine(report, Kind::Problem, {"CompuLAB USB#4", "Verbinden: Zeitlimit von 300 ms"})) << dump;
    EXPECT_TRUE(HasLine(report, Kind::Problem,
                        {"CompuLAB USB#5", "antwortet falsch: 3 Bytes (42 00 01) statt 9 Bytes", "Abhilfe: "}))
        << dump;
    ASSERT_EQ(report.boards.size(), 1u) << dump;
    EXPECT_EQ(report.boards[0].kind, hw::kCompuLabUsb);
    // Only the set-up the search would send on taking the board.
    ASSERT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(board.Requests()[0].code, 4u);
    EXPECT_EQ(board.Requests()[0].input, (hw::UsbInput{23, 52, 128, 0}));
    EXPECT_EQ(hw::CurrentDeviceKind(), hw::kSimulation);
}

TEST_F(DoctorOnUsb, UsbBoardInForceIsNotAsked) {
    CompuLabUsbEmulator board(UsbFolder(), 0);
    hw::Hw().DeviceKind = hw::kCompuLabUsb;
    hw::Hw().UsbDeviceName = "\\\\.\\CompuLABusb_0";
    const hw::DoctorReport report = Examine();
    EXPECT_TRUE(HasLine(report, Kind::Found, {"CompuLAB USB#0", "in Benutzung durch dieses Programm"}))
        << movrant::test::Dump(report);
    EXPECT_TRUE(board.Requests().empty());
}

struct LibraryCase {
    std::string path;
    Kind kind;
    std::vector<std::string> says;
    bool cardPresent = true;
};

TEST_F(DoctorOnUsb, VendorLibraryFromMissingToCrashing) {
    const std::string emulator = movrant::test::HygroEmulator::Path();
    const std::vector<LibraryCase> cases = {
        {"/nirgends/libusb8ioadd.so", Kind::Problem,
         {"Bibliothek /nirgends/libusb8ioadd.so nicht geladen (Meldung des Systems: /nirgends/libusb8ioadd.so: cannot "
          "open shared object file", "Abhilfe: MOVRANT_USB8IOADD"}},
        {"libm.so.6", Kind::Problem,
         {"geladen, aber die Funktionen OpenDevice, SetDeviceEnabled, GetDeviceError, PB_ReadByte, I2C_ReadBlock, "
          "I2C_WriteBlock fehlen"}},
        {MOVRANT_CRASHING_LIBRARY, Kind::Problem, {"stürzt beim Laden der Bibliothek ab (Signal 11)"}},
        {MOVRANT_HANGING_LIBRARY, Kind::Problem,
         {"Zeitlimit von 500 ms beim Laden der Bibliothek überschritten", "Abhilfe: "}},
        {emulator, Kind::Found, {"geladen, die Hygro-Karte antwortet."}},
        {emulator, Kind::Info, {"geladen, aber keine Hygro-Karte angeschlossen (GetDeviceError"}, false},
    };
    for (const LibraryCase& c : cases) {
        UseVendorLibrary(c.path);
        // The library is tried in a process of its own, which learns from its
        // environment whether the emulated card is plugged in.
        ScopedEnv plugged("MOVRANT_HYGRO_EMU_CARD", c.cardPresent ? "present" : "absent");
        const hw::DoctorReport report = Examine(500);
        EXPECT_TRUE(HasLine(report, c.kind, c.says)) << c.path << "\n" << movrant::test::Dump(report);
        EXPECT_EQ(report.boards.size(), c.kind == Kind::Found ? 1u : 0u) << c.path;
    }
}

// A teacher without either USB board: no driver stand-in folder, no library
// named. Each USB line says so once, without telling them to start an emulator.
TEST_F(DoctorOnUsb, NothingSetUpForUsbGivesOneNeutralLineEach) {
    ScopedEnv folder("MOVRANT_USB_DIR", "");
    ScopedEnv runtime("XDG_RUNTIME_DIR", UsbFolder());
    ScopedEnv library("MOVRANT_USB8IOADD", "");
    const hw::DoctorReport report = Examine();
    for (const char* subject : {"CompuLAB USB", "Hygro-Karte USB"}) {
        std::vector<const hw::DoctorFinding*> lines;
        for (const hw::DoctorFinding& f : report.findings) {
            if (f.subject == subject) lines.push_back(&f);
        }
        ASSERT_EQ(lines.size(), 1u) << subject << "\n" << movrant::test::Dump(report);
        EXPECT_EQ(lines[0]->kind, Kind::Info) << subject;
        EXPECT_EQ(lines[0]->advice, "") << subject;
    }
}

// Walks the program's loaded libraries until released, holding the loader's
// lock on that list all the while, as a thread does while an exception
// unwinds through it.
class LoaderListWalker {
public:
    LoaderListWalker() {
        thread_ = std::thread([this] { dl_iterate_phdr(&LoaderListWalker::Visit, this); });
        inside_.get_future().wait();
    }
    ~LoaderListWalker() {
        release_.set_value();
        thread_.join();
    }

private:
    static int Visit(dl_phdr_info*, std::size_t, void* self) {
        auto* walker = static_cast<LoaderListWalker*>(self);
        walker->inside_.set_value();
        walker->release_.get_future().wait_for(std::chrono::seconds(10));
        return 1;
    }
    std::promise<void> inside_;
    std::promise<void> release_;
    std::thread thread_;
};

// The library is tried in a process of its own. A child forked from this
// threaded program would inherit the loader's lock held by a thread it does
// not have, and its dlopen would wait for it for ever (reported as a time-out).
TEST_F(DoctorOnUsb, TheLibraryCheckStartsAFreshProcess) {
    UseVendorLibrary(movrant::test::HygroEmulator::Path());
    hw::DoctorReport report;
    {
        LoaderListWalker walker;
        report = Examine(2000);
    }
    EXPECT_TRUE(HasLine(report, Kind::Found, {"geladen, die Hygro-Karte antwortet."})) << movrant::test::Dump(report);
}

}  // namespace
