#include "doctor/connection_doctor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/shown_path.h"
#include "common/text_codec.h"
#include "doctor/device_check.h"
#include "doctor/doctor_probes.h"
#include "doctor/doctor_usb.h"
#include "doctor/port_access.h"
#include "doctor/probe_sentences.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/core/serial_port.h"
#include "hardware/serial/port_map.h"
#include "hardware/usb/usb8ioadd_api.h"
#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::hw {
namespace {

// This is the highest USB device number the search tries; a socket with a higher number is
// reported but never asked.
constexpr int kLastUsbSocketSearched = 254;
// The map line names this many ports, then counts the rest.
constexpr std::size_t kListedPorts = 8;

std::string ComName(int n) { return "COM" + std::to_string(n); }

// The status bar's texts come from the hardware layer in Windows-1252.
std::string StatusLine(DeviceKind kind, int comPort, const std::string& usbNumberText) {
    return Win1252ToUtf8(StatusTextFor(kind, comPort, usbNumberText));
}

// A variable counts as set only when it exists and is not empty.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Holds the state of one run. Options and callbacks are held by reference, so they must outlive
// Run; RunConnectionDoctor ensures this by running a temporary.
class Doctor {
public:
    Doctor(const DoctorOptions& options, const DoctorCallbacks& callbacks)
        : options_(options), callbacks_(callbacks) {}

    // BuildMap and the socket listing must come before total_ is set, because the plan counts
    // entries_ and usbSockets_.
    DoctorReport Run() {
        BuildMap();
        const bool withUsb = !options_.onlyPort;
        if (withUsb) {
            usbFolder_ = UsbDeviceFolder();
            usbSockets_ = ListUsbSockets(usbFolder_);
        }
        // The plan is one step for the map, plus one check step and one step per serial probe for
        // each examined port. With USB it adds one step for the folder, one per socket and one for
        // the library. For example, 2 ports, 3 probes and 1 socket give 1 + 2*4 + 2 + 1 = 12.
        total_ = 1 + static_cast<int>(entries_.size() * (1 + SerialProbes().size()));
        if (withUsb) total_ += 2 + static_cast<int>(usbSockets_.size());
        // The map counts as the first step done.
        Step();

        ReportMap();
        if (withUsb && !StopHere()) ExamineUsb();
        if (withUsb && !StopHere()) ExamineLibrary();
        // Port holders are looked up once for all examined devices, before the port loop that
        // reads holders_.
        if (!entries_.empty() && !StopHere()) {
            std::vector<std::string> devices;
            for (const PortMap::Entry& e : entries_) devices.push_back(e.device);
            holders_ = FindPortHolders(devices);
        }
        for (const PortMap::Entry& e : entries_) {
            if (StopHere()) break;
            ExaminePort(e);
        }
        // stopped_ is set only by StopHere, so a cancel that arrives after the last look leaves
        // the report marked complete.
        report_.cancelled = stopped_;
        // The search takes the first board in its own order: USB before COM,
        // a lower COM number before a higher one.
        std::stable_sort(report_.boards.begin(), report_.boards.end(), [](const FoundBoard& a, const FoundBoard& b) {
            // CompuLAB USB ranks 0, the Hygro card 1 and everything else 2. Boards of equal rank
            // and port keep the order in which they were found.
            const auto rank = [](const FoundBoard& f) { return f.kind == kCompuLabUsb ? 0 : f.kind == kHygroCard ? 1 : 2; };
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            return a.comPort < b.comPort;
        });
        report_.summary = SummaryOf(report_);
        // The extra sentence is added only when several boards were found and the first one in
        // search order is not the one already in use.
        if (report_.boards.size() > 1 && !report_.boards.front().inUse) {
            report_.summary += " Die Suche nimmt die erste davon.";
        }
        // Progress is reported as full at the end, even after a cancel.
        if (callbacks_.progress) callbacks_.progress(total_, total_);
        return std::move(report_);
    }

private:
    // Looked at between steps; once it says stop, every later look does too,
    // and the report counts as cut short.
    bool StopHere() {
        if (callbacks_.cancel && callbacks_.cancel->load()) stopped_ = true;
        return stopped_;
    }

    void Step(int count = 1) {
        // Clamped to total_, so done never exceeds total when more steps are counted than planned.
        done_ = std::min(total_, done_ + count);
        if (callbacks_.progress) callbacks_.progress(done_, total_);
    }

    // The callback sees the finding before it is moved into the report.
    void Add(DoctorFinding f) {
        if (callbacks_.finding) callbacks_.finding(f);
        report_.findings.push_back(std::move(f));
    }

    void Add(FindingKind kind, std::string subject, std::string text, std::string advice = {}, int comPort = 0) {
        Add(DoctorFinding{kind, std::move(subject), std::move(text), std::move(advice), comPort});
    }

    void AddBoard(DeviceKind kind, int comPort, std::string where, std::string status, bool inUse) {
        report_.boards.push_back({kind, comPort, std::move(where), std::move(status), inUse});
    }

    void BuildMap() {
        // present_ is the sorted list of serial devices on this system. It serves as the default
        // map and also for the check for unmapped devices.
        present_ = SortSerialDevices(ListSerialDevices());
        // If kPortsVariable exists at all, even when empty, its text is parsed instead of
        // numbering the present devices. Parse problems are kept for ReportMap.
        if (const char* text = std::getenv(kPortsVariable)) {
            fromEnvironment_ = true;
            map_ = PortMap::Parse(text, &mapProblems_);
        } else {
            map_ = PortMap::Numbered(present_);
        }
        for (const PortMap::Entry& e : map_.Entries()) {
            // With onlyPort, only the entry with that COM number is kept. entries_ drives the plan
            // and the port loop, while map_ is used for the listing.
            if (!options_.onlyPort || *options_.onlyPort == e.number) entries_.push_back(e);
        }
    }

    void ReportMap() {
        const std::string subject = "COM-Zuordnung";
        std::string listed;
        // At most kListedPorts entries are named. For example, 11 entries list 8 and then add "
        // und 3 weitere".
        for (std::size_t i = 0; i < map_.Entries().size() && i < kListedPorts; ++i) {
            const PortMap::Entry& e = map_.Entries()[i];
            listed += (i > 0 ? ", " : "") + ComName(e.number) + "=" + ShownPath(e.device);
        }
        if (map_.Entries().size() > kListedPorts) {
            listed += " und " + std::to_string(map_.Entries().size() - kListedPorts) + " weitere";
        }
        for (const std::string& p : mapProblems_) {
            Add(FindingKind::Problem, subject, p + ".", "Abhilfe: MOVRANT_PORTS berichtigen, z. B. COM3=/dev/ttyUSB0.");
        }
        // An empty map gets one Problem, worded by whether the map came from the environment or
        // from the devices found.
        if (map_.Entries().empty()) {
            if (fromEnvironment_) {
                Add(FindingKind::Problem, subject, "MOVRANT_PORTS ist gesetzt, nennt aber keine Schnittstelle.",
                    "Abhilfe: MOVRANT_PORTS löschen (dann zählen die gefundenen Schnittstellen) oder z. B. "
                    "COM1=/dev/ttyUSB0 eintragen.");
            } else {
                Add(FindingKind::Problem, subject, "keine serielle Schnittstelle gefunden.",
                    "Abhilfe: Karte oder USB-Seriell-Adapter anstecken; erscheint danach kein /dev/ttyUSB0 oder "
                    "/dev/ttyACM0 (sudo dmesg zeigt es), fehlt der Treiber des Adapters.");
            }
        } else {
            Add(FindingKind::Info, subject,
                std::string(fromEnvironment_ ? "aus MOVRANT_PORTS: " : "die gefundenen seriellen Schnittstellen: ") +
                    listed + ".");
        }
        // The map itself may be fine while the requested COM number has no device.
        if (options_.onlyPort && entries_.empty()) {
            Add(FindingKind::Problem, ComName(*options_.onlyPort), "keinem Gerät zugeordnet.",
                "Abhilfe: movrant-cli ports zeigt die Zuordnung; MOVRANT_PORTS kann jede Nummer einem Gerät geben.",
                *options_.onlyPort);
        }
        // Only with a user-given map and no onlyPort: devices present but named by no entry are
        // listed. Both sides are compared through CanonicalDevicePath.
        if (fromEnvironment_ && !options_.onlyPort) {
            std::vector<std::string> mapped;
            for (const PortMap::Entry& e : map_.Entries()) mapped.push_back(CanonicalDevicePath(e.device));
            for (const std::string& device : present_) {
                if (std::find(mapped.begin(), mapped.end(), CanonicalDevicePath(device)) != mapped.end()) continue;
                Add(FindingKind::Info, ShownPath(device), "vorhanden, aber in MOVRANT_PORTS keiner COM-Nummer zugeordnet.",
                    "Abhilfe: falls die Karte hier steckt, in MOVRANT_PORTS aufnehmen, z. B. COM" +
                        std::to_string(FreeComNumber()) + "=" + ShownPath(device) + ".");
            }
        }
    }

    // Returns the lowest COM number with no device in the map. For example, a map holding COM1 and
    // COM3 gives 2.
    int FreeComNumber() const {
        for (int n = 1;; ++n) {
            if (!map_.DeviceOf(n)) return n;
        }
    }

    void ExamineUsb() {
        const std::string subject = "CompuLAB USB";
        const std::string folder = ShownPath(usbFolder_);
        struct stat st {};
        // A missing folder, or a path that is not a folder, gets a note. The note carries advice
        // only when kUsbDirVariable is set.
        if (stat(usbFolder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            // Nobody set up a stand-in: a fact, not a fault, for everyone
            // without this board.
            if (IsSet(kUsbDirVariable)) {
                Add(FindingKind::Info, subject, "kein Treiber-Ersatz: der Ordner " + folder + " fehlt.",
                    "Abhilfe (nur mit CompuLAB USB): den Treiber-Ersatz starten (z. B. movrant-boardsim) oder "
                    "MOVRANT_USB_DIR auf seinen Ordner setzen.");
            } else {
                Add(FindingKind::Info, subject, "kein Treiber-Ersatz eingerichtet (kein Ordner " + folder + ").");
            }
        } else if (usbSockets_.empty()) {
            Add(FindingKind::Info, subject, "keine Geräte im Ordner " + folder + ".",
                "Abhilfe (nur mit CompuLAB USB): den Treiber-Ersatz starten und das Board anstecken.");
        }
        // One step covers the folder check, then one step per socket follows. A cancel returns
        // before the remaining sockets' steps are counted.
        Step();
        for (const UsbSocketEntry& s : usbSockets_) {
            if (StopHere()) return;
            ExamineUsbSocket(s);
            Step();
        }
    }

    void ExamineUsbSocket(const UsbSocketEntry& s) {
        const std::string subject = "CompuLAB USB#" + std::to_string(s.number) + " (" + ShownPath(s.path) + ")";
        // The number is cut to three characters for the status text. For example, 1000 shows as
        // "100".
        const std::string status = StatusLine(kCompuLabUsb, 0, std::to_string(s.number).substr(0, 3));
        if (s.number > kLastUsbSocketSearched) {
            Add(FindingKind::Problem, subject, "die Suche prüft nur die Gerätenummern 0 bis 254.",
                "Abhilfe: den Treiber-Ersatz eine kleinere Nummer vergeben lassen.");
            return;
        }
        // The socket of the USB board in force is matched by path and reported without being
        // asked.
        if (options_.inForce.kind == kCompuLabUsb && !options_.inForce.usbDeviceName.empty() &&
            UsbSocketPath(options_.inForce.usbDeviceName) == s.path) {
            Add(FindingKind::Found, subject, "in Benutzung durch dieses Programm (" + status + ").");
            AddBoard(kCompuLabUsb, 0, ShownPath(s.path), status, true);
            return;
        }
        // Any other socket is asked within usbTimeoutMs. Only an answering socket gets its status
        // appended and is recorded as a board.
        const UsbSocketVerdict v = CheckUsbSocket(s.path, options_.usbTimeoutMs);
        Add(v.kind, subject, v.answers ? v.text + " " + status : v.text, v.advice);
        if (v.answers) AddBoard(kCompuLabUsb, 0, ShownPath(s.path), status, false);
    }

    void ExamineLibrary() {
        // The library path comes from the variable when it is set and not empty, otherwise from
        // the default; `named` tells the check which case applies.
        const bool named = IsSet(kUsb8IoAddVariable);
        const std::string path = named ? std::getenv(kUsb8IoAddVariable) : kUsb8IoAddDefault;
        // A card found here counts as in use when the Hygro card is the board in force; that flag
        // also goes to the check, negated.
        const bool inUse = options_.inForce.kind == kHygroCard;
        const LibraryVerdict v = CheckVendorLibrary(path, named, !inUse, options_.libraryTimeoutMs);
        Add(v.kind, "Hygro-Karte USB", v.text, v.advice);
        if (v.cardFound) AddBoard(kHygroCard, 0, ShownPath(path), StatusLine(kHygroCard, 0, ""), inUse);
        Step();
    }

    // The port of the board in force, still there: reported, never touched.
    bool InForce(const PortMap::Entry& e) const {
        // An empty comDevice, as when no port is open, never matches.
        const std::string& device = options_.inForce.comDevice;
        return !device.empty() && CanonicalDevicePath(device) == CanonicalDevicePath(e.device) &&
               CheckDeviceExists(e.device).ok;
    }

    // Other programs holding the device, or a ModemManager this user cannot
    // look into.
    void NoteHolders(const PortMap::Entry& e, const std::string& subject) {
        // Holders found for this device give a Problem. Only when there are none is the hidden
        // ModemManager note considered, as Info.
        if (const auto it = holders_.byDevice.find(CanonicalDevicePath(e.device)); it != holders_.byDevice.end()) {
            const CheckVerdict v = DescribeHolders(it->second);
            Add(FindingKind::Problem, subject, v.text, v.advice, e.number);
        } else if (const CheckVerdict v = DescribeHiddenModemManager(e.device, holders_.hiddenModemManagers); !v.ok) {
            Add(FindingKind::Info, subject, v.text, v.advice, e.number);
        }
    }

    void ExaminePort(const PortMap::Entry& e) {
        const int n = e.number;
        const std::string subject = ShownPath(e.device) + " (" + ComName(n) + ")";
        // Each port is planned as one check step plus one step per probe. Every early return adds
        // the whole share, so the count stays on plan.
        const int steps = 1 + static_cast<int>(SerialProbes().size());
        // A COM number above the search's limit is reported without the device being opened.
        if (n > kLastSearchedComPort) {
            Add(FindingKind::Problem, subject, "die Suche prüft nur COM1 bis COM50, diese Nummer erreicht sie nie.",
                "Abhilfe: in MOVRANT_PORTS eine Nummer bis 50 wählen.", n);
            Step(steps);
            return;
        }
        if (InForce(e)) {
            const BoardInForce& inForce = options_.inForce;
            const std::string status = StatusLine(inForce.kind, inForce.comPort, "");
            Add(FindingKind::Found, subject, "in Benutzung durch dieses Programm (" + status + ").", {}, n);
            AddBoard(inForce.kind, n, ShownPath(e.device), status, true);
            Step(steps);
            return;
        }
        const std::optional<DeviceProblem> problem =
            CheckDevice(e.device, DeviceCheck{fromEnvironment_, options_.openTimeoutMs});
        // Holders are noted when the device passed every check, or when its failure says holders
        // matter.
        if (!problem || problem->holdersMatter) NoteHolders(e, subject);
        if (problem) {
            Add(FindingKind::Problem, subject, problem->text, problem->advice, n);
            Step(steps);
            return;
        }
        Add(FindingKind::Info, subject, "vorhanden, Lesen und Schreiben erlaubt, lässt sich öffnen; es folgen die "
                                        "Proben der Suche.", {}, n);
        // This is the check step; the probes' steps follow, one per outcome.
        Step();

        PortSentences sentences(n, ShownPath(e.device), subject);
        const ReplayTiming timing{options_.listenFirstMs, options_.arduinoWaitMs};
        // The replay goes on while StopHere is false. Each outcome advances progress, and
        // sentences turns it into findings and possibly a board.
        const PortReplay replay = ReplayProbes(
            e.device, timing, [this] { return !StopHere(); },
            [&](const ProbeOutcome& outcome) {
                Step();
                ProbeSentences said = sentences.Probe(outcome);
                for (DoctorFinding& f : said.findings) Add(std::move(f));
                if (said.board) report_.boards.push_back(std::move(*said.board));
            });
        // A stopped replay returns without End's findings and without counting the remaining
        // steps.
        if (replay.stopped) return;
        // This counts the steps of probes that did not run. For example, with 3 probes of which 1
        // ran: 4 - 1 - 1 = 2.
        Step(steps - 1 - static_cast<int>(replay.outcomes.size()));
        for (DoctorFinding& f : sentences.End(replay)) Add(std::move(f));
    }

    const DoctorOptions& options_;
    const DoctorCallbacks& callbacks_;
    DoctorReport report_;
    int done_ = 0;
    int total_ = 1;
    bool stopped_ = false;

    PortMap map_;
    bool fromEnvironment_ = false;
    std::vector<std::string> mapProblems_;
    std::vector<std::string> present_;
    // The subset of map_ that this run examines.
    std::vector<PortMap::Entry> entries_;
    PortHolders holders_;
    std::string usbFolder_;
    std::vector<UsbSocketEntry> usbSockets_;
};

}  // namespace

// Each call gets a fresh Doctor, so no state carries over between runs.
DoctorReport RunConnectionDoctor(const DoctorOptions& options, const DoctorCallbacks& callbacks) {
    return Doctor(options, callbacks).Run();
}

}  // namespace movrant::hw
