#include "doctor/connection_doctor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "doctor/doctor_probes.h"
#include "doctor/doctor_usb.h"
#include "doctor/port_access.h"
#include "hardware/boards/hardware_search.h"
#include "hardware/boards/search_status_text.h"
#include "hardware/core/hardware_state.h"
#include "hardware/core/serial_port.h"
#include "hardware/serial/port_map.h"
#include "hardware/usb/usb8ioadd_api.h"
#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::hw {
namespace {

constexpr int kLastUsbSocketSearched = 254;
// A probe on a silent port costs about half a second; one that takes far
// longer has hung in opening or closing the port.
constexpr long long kProbeLimitMs = 3000;
// The map line names this many ports, then counts the rest.
constexpr std::size_t kListedPorts = 8;

std::string ComName(int n) { return "COM" + std::to_string(n); }

// Arduinos appear as USB serial devices; they restart when the port opens.
bool MayBeArduino(const std::string& device) {
    const std::string real = CanonicalDevicePath(device);
    return real.rfind("/dev/ttyACM", 0) == 0 || real.rfind("/dev/ttyUSB", 0) == 0;
}

class Doctor {
public:
    Doctor(const DoctorOptions& options, const DoctorCallbacks& callbacks)
        : options_(options), callbacks_(callbacks) {}

    DoctorReport Run() {
        BuildMap();
        const bool withUsb = !options_.onlyPort;
        if (withUsb) {
            usbFolder_ = UsbDeviceFolder();
            usbSockets_ = ListUsbSockets(usbFolder_);
        }
        total_ = 1 + static_cast<int>(entries_.size() * (1 + DoctorProbes().size()));
        if (withUsb) total_ += 2 + static_cast<int>(usbSockets_.size());
        Step();

        ReportMap();
        if (withUsb && !StopHere()) ExamineUsb();
        if (withUsb && !StopHere()) ExamineLibrary();
        if (!entries_.empty() && !StopHere()) {
            std::vector<std::string> devices;
            for (const PortMap::Entry& e : entries_) devices.push_back(e.device);
            holders_ = FindPortHolders(devices);
        }
        for (const PortMap::Entry& e : entries_) {
            if (StopHere()) break;
            ExaminePort(e);
        }
        report_.cancelled = stopped_;
        // The search takes the first board in its own order: USB before COM,
        // a lower COM number before a higher one.
        std::stable_sort(report_.boards.begin(), report_.boards.end(), [](const FoundBoard& a, const FoundBoard& b) {
            const auto rank = [](const FoundBoard& f) { return f.kind == kCompuLabUsb ? 0 : f.kind == kHygroCard ? 1 : 2; };
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            return a.comPort < b.comPort;
        });
        report_.summary = SummaryOf(report_);
        if (report_.boards.size() > 1 && !report_.boards.front().inUse) {
            report_.summary += " Die Suche nimmt die erste davon.";
        }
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
        done_ = std::min(total_, done_ + count);
        if (callbacks_.progress) callbacks_.progress(done_, total_);
    }

    void Add(FindingKind kind, std::string subject, std::string text, std::string advice = {}, int comPort = 0) {
        DoctorFinding f{kind, std::move(subject), std::move(text), std::move(advice), comPort};
        if (callbacks_.finding) callbacks_.finding(f);
        report_.findings.push_back(std::move(f));
    }

    void AddBoard(DeviceKind kind, int comPort, std::string where, std::string status, bool inUse) {
        report_.boards.push_back({kind, comPort, std::move(where), std::move(status), inUse});
    }

    void BuildMap() {
        present_ = SortSerialDevices(ListSerialDevices());
        if (const char* text = std::getenv(kPortsVariable)) {
            fromEnvironment_ = true;
            map_ = PortMap::Parse(text, &mapProblems_);
        } else {
            map_ = PortMap::Numbered(present_);
        }
        for (const PortMap::Entry& e : map_.Entries()) {
            if (!options_.onlyPort || *options_.onlyPort == e.number) entries_.push_back(e);
        }
    }

    void ReportMap() {
        const std::string subject = "COM-Zuordnung";
        std::string listed;
        for (std::size_t i = 0; i < map_.Entries().size() && i < kListedPorts; ++i) {
            const PortMap::Entry& e = map_.Entries()[i];
            listed += (i > 0 ? ", " : "") + ComName(e.number) + "=" + e.device;
        }
        if (map_.Entries().size() > kListedPorts) {
            listed += " und " + std::to_string(map_.Entries().size() - kListedPorts) + " weitere";
        }
        for (const std::string& p : mapProblems_) {
            Add(FindingKind::Problem, subject, p + ".", "Abhilfe: MOVRANT_PORTS berichtigen, z. B. COM3=/dev/ttyUSB0.");
        }
        if (map_.Entries().empty()) {
            if (fromEnvironment_) {
                Add(FindingKind::Problem, subject, "MOVRANT_PORTS ist gesetzt, nennt aber keine Schnittstelle.",
                    "Abhilfe: MOVRANT_PORTS l\xF6schen (dann z\xE4hlen die gefundenen Schnittstellen) oder z. B. "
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
        if (options_.onlyPort && entries_.empty()) {
            Add(FindingKind::Problem, ComName(*options_.onlyPort), "keinem Ger\xE4t zugeordnet.",
                "Abhilfe: movrant-cli ports zeigt die Zuordnung; MOVRANT_PORTS kann jede Nummer einem Ger\xE4t geben.",
                *options_.onlyPort);
        }
        if (fromEnvironment_ && !options_.onlyPort) {
            std::vector<std::string> mapped;
            for (const PortMap::Entry& e : map_.Entries()) mapped.push_back(CanonicalDevicePath(e.device));
            for (const std::string& device : present_) {
                if (std::find(mapped.begin(), mapped.end(), CanonicalDevicePath(device)) != mapped.end()) continue;
                Add(FindingKind::Info, device, "vorhanden, aber in MOVRANT_PORTS keiner COM-Nummer zugeordnet.",
                    "Abhilfe: falls die Karte hier steckt, in MOVRANT_PORTS aufnehmen, z. B. COM" +
                        std::to_string(FreeComNumber()) + "=" + device + ".");
            }
        }
    }

    int FreeComNumber() const {
        for (int n = 1;; ++n) {
            if (!map_.DeviceOf(n)) return n;
        }
    }

    void ExamineUsb() {
        const std::string subject = "CompuLAB USB";
        struct stat st {};
        if (stat(usbFolder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            Add(FindingKind::Info, subject, "kein Treiber-Ersatz: der Ordner " + usbFolder_ + " fehlt.",
                "Abhilfe (nur mit CompuLAB USB): den Treiber-Ersatz starten (z. B. movrant-boardsim) oder "
                "MOVRANT_USB_DIR auf seinen Ordner setzen.");
        } else if (usbSockets_.empty()) {
            Add(FindingKind::Info, subject, "keine Ger\xE4te im Ordner " + usbFolder_ + ".",
                "Abhilfe (nur mit CompuLAB USB): den Treiber-Ersatz starten und das Board anstecken.");
        }
        Step();
        for (const UsbSocketEntry& s : usbSockets_) {
            if (StopHere()) return;
            ExamineUsbSocket(s);
            Step();
        }
    }

    void ExamineUsbSocket(const UsbSocketEntry& s) {
        const std::string subject = "CompuLAB USB#" + std::to_string(s.number) + " (" + s.path + ")";
        const std::string status = StatusTextFor(kCompuLabUsb, 0, std::to_string(s.number).substr(0, 3));
        if (s.number > kLastUsbSocketSearched) {
            Add(FindingKind::Problem, subject, "die Suche pr\xFC" "ft nur die Ger\xE4tenummern 0 bis 254.",
                "Abhilfe: den Treiber-Ersatz eine kleinere Nummer vergeben lassen.");
            return;
        }
        if (options_.inForce.kind == kCompuLabUsb && !options_.inForce.usbDeviceName.empty() &&
            UsbSocketPath(options_.inForce.usbDeviceName) == s.path) {
            Add(FindingKind::Found, subject, "in Benutzung durch dieses Programm (" + status + ").");
            AddBoard(kCompuLabUsb, 0, s.path, status, true);
            return;
        }
        const UsbSocketVerdict v = CheckUsbSocket(s.path, options_.usbTimeoutMs);
        Add(v.kind, subject, v.answers ? v.text + " " + status : v.text, v.advice);
        if (v.answers) AddBoard(kCompuLabUsb, 0, s.path, status, false);
    }

    void ExamineLibrary() {
        const char* configured = std::getenv(kUsb8IoAddVariable);
        const bool named = configured && *configured;
        const std::string path = named ? configured : kUsb8IoAddDefault;
        const bool inUse = options_.inForce.kind == kHygroCard;
        const LibraryVerdict v = CheckVendorLibrary(path, named, !inUse, options_.libraryTimeoutMs);
        Add(v.kind, "Hygro-Karte USB", v.text, v.advice);
        if (v.cardFound) AddBoard(kHygroCard, 0, path, StatusTextFor(kHygroCard, 0, ""), inUse);
        Step();
    }

    void ExaminePort(const PortMap::Entry& e) {
        const int n = e.number;
        const std::string subject = e.device + " (" + ComName(n) + ")";
        const int probeSteps = static_cast<int>(DoctorProbes().size());
        const auto problem = [&](const std::string& text, const std::string& advice) {
            Add(FindingKind::Problem, subject, text, advice, n);
        };
        if (n > kLastSearchedComPort) {
            problem("die Suche pr\xFC" "ft nur COM1 bis COM50, diese Nummer erreicht sie nie.",
                    "Abhilfe: in MOVRANT_PORTS eine Nummer bis 50 w\xE4hlen.");
        }

        if (const CheckVerdict v = CheckDeviceExists(e.device); !v.ok) {
            problem(v.text, fromEnvironment_ ? "Abhilfe: Adapter anstecken oder MOVRANT_PORTS berichtigen (movrant-cli "
                                               "ports zeigt die Zuordnung)."
                                             : "Abhilfe: Adapter wieder anstecken.");
            Step(1 + probeSteps);
            return;
        }
        const BoardInForce& inForce = options_.inForce;
        if (!inForce.comDevice.empty() && CanonicalDevicePath(inForce.comDevice) == CanonicalDevicePath(e.device)) {
            const std::string status = StatusTextFor(inForce.kind, inForce.comPort, "");
            Add(FindingKind::Found, subject, "in Benutzung durch dieses Programm (" + status + ").", {}, n);
            AddBoard(inForce.kind, n, e.device, status, true);
            Step(1 + probeSteps);
            return;
        }
        if (const CheckVerdict v = CheckDeviceAccess(e.device); !v.ok) {
            problem(v.text, v.advice);
            Step(1 + probeSteps);
            return;
        }
        if (const auto it = holders_.byDevice.find(CanonicalDevicePath(e.device)); it != holders_.byDevice.end()) {
            const CheckVerdict v = DescribeHolders(it->second);
            problem(v.text, v.advice);
        } else if (const CheckVerdict v = DescribeHiddenModemManager(e.device, holders_.hiddenModemManagers); !v.ok) {
            Add(FindingKind::Info, subject, v.text, v.advice, n);
        }
        if (const CheckVerdict v = CheckPlainOpen(e.device, options_.openTimeoutMs); !v.ok) {
            problem(v.text, v.advice);
            Step(1 + probeSteps);
            return;
        }
        Add(FindingKind::Info, subject,
            "vorhanden, Lesen und Schreiben erlaubt, l\xE4sst sich \xF6" "ffnen; es folgen die Proben der Suche.", {}, n);
        Step();

        bool answered = false;
        bool talks = false;
        for (std::size_t i = 0; i < DoctorProbes().size(); ++i) {
            if (StopHere()) return;
            const DoctorProbe& probe = DoctorProbes()[i];
            const int bootWaitMs = probe.waitsForBoot && MayBeArduino(e.device) ? options_.arduinoBootMs : 0;
            const ProbeOutcome o =
                RunDoctorProbe(e.device, probe, i == 0 ? options_.listenFirstMs : 0, bootWaitMs);
            Step();
            std::string what = std::string("Probe ") + probe.name + " (" + probe.settings + ", Frage " +
                               std::to_string(probe.query);
            if (bootWaitMs > 0) what += ", nach " + std::to_string(bootWaitMs) + " ms f\xFCr den Start";
            what += ")";
            if (!o.opened) {
                problem("l\xE4sst sich von diesem Programm nicht \xF6" "ffnen, obwohl es zug\xE4nglich ist (eine "
                        "Sperre eines anderen Programms?).",
                        "Abhilfe: andere Programme beenden, die serielle Schnittstellen benutzen.");
                Step(probeSteps - static_cast<int>(i) - 1);
                return;
            }
            if (o.elapsedMs > kProbeLimitMs) {
                problem(what + " dauerte " + std::to_string(o.elapsedMs) + " ms: Zeitlimit von " +
                            std::to_string(kProbeLimitMs) + " ms \xFC" "berschritten (\xD6" "ffnen oder Schlie\xDF"
                            "en h\xE4ngt).",
                        "Abhilfe: Adapter ab- und wieder anstecken.");
            }
            if (!o.configured) {
                problem(what + ": Leitungseinstellung " + probe.settings + " abgelehnt.",
                        "Abhilfe: einen anderen Adapter verwenden; dieser kann die Einstellung nicht.");
                continue;
            }
            if (!o.unasked.empty()) {
                talks = true;
                problem("sendet von selbst, ohne gefragt zu sein: " + BytesText(o.unasked) + ".",
                        "Abhilfe: ist hier ein anderes Ger\xE4t angeschlossen (Modem, GPS-Empf\xE4nger, "
                        "Messger\xE4t)? Die Karte an eine andere Schnittstelle stecken.");
            }
            std::string text = what + ": ";
            if (o.reply.empty()) {
                text += "keine Antwort";
            } else {
                text += "Antwort " + BytesText(o.reply) + ", erwartet " + probe.expected;
            }
            if (probe.secondQuery != 0 && (o.found == kSimulation || !o.secondReply.empty() || o.reply.empty())) {
                text += o.secondReply.empty() ? "; auf " + std::to_string(probe.secondQuery) + " keine Antwort"
                                              : "; auf " + std::to_string(probe.secondQuery) + ": " +
                                                    BytesText(o.secondReply);
            }
            if (!o.toPreparation.empty()) text += "; auf die Vorbereitung kam " + BytesText(o.toPreparation);
            answered = answered || !o.reply.empty() || !o.secondReply.empty() || !o.toPreparation.empty();
            if (o.found != kSimulation) {
                const std::string status = StatusTextFor(o.found, n, "");
                Add(FindingKind::Found, subject, text + ": " + BoardName(o.found) + " erkannt. " + status, {}, n);
                AddBoard(o.found, n, e.device, status, false);
                if (talks) {
                    problem(std::string(BoardName(o.found)) +
                                " erkannt, aber das Ger\xE4t sendet auch ungefragt: die Erkennung ist wohl ein Zufall.",
                            std::string("Abhilfe: pr\xFC" "fen, ob hier wirklich eine Karte ") + BoardName(o.found) +
                                " steckt; sonst das Ger\xE4t abziehen, denn die Suche nimmt es als diese Karte.");
                }
                Step(probeSteps - static_cast<int>(i) - 1);
                return;
            }
            Add(FindingKind::Info, subject, text + ".", {}, n);
        }
        if (answered) {
            problem("antwortet, aber nicht wie eine bekannte Karte.",
                    "Abhilfe: ist es eine Karte, die dieses Programm kennt? Sonst falsche Baudrate oder fehlende "
                    "Firmware (ein Arduino braucht den CompuLAB-Sketch); die Karte aus- und wieder einschalten.");
        } else if (!talks) {
            problem("keine Karte antwortet auf die Proben der Suche.",
                    "Abhilfe: Karte einschalten und Kabel pr\xFC" "fen; steckt sie an einer anderen Schnittstelle?");
        }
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
    std::vector<PortMap::Entry> entries_;
    PortHolders holders_;
    std::string usbFolder_;
    std::vector<UsbSocketEntry> usbSockets_;
};

}  // namespace

BoardInForce CurrentBoardInForce() {
    const HardwareState& hw = Hw();
    BoardInForce b;
    b.kind = hw.DeviceKind;
    if (hw.ComHandle) {
        b.comPort = hw.ComPortNumber;
        if (const std::optional<std::string> device = CurrentPortMap().DeviceOf(hw.ComPortNumber)) b.comDevice = *device;
    }
    if (hw.DeviceKind == kCompuLabUsb) b.usbDeviceName = hw.UsbDeviceName;
    return b;
}

DoctorReport RunConnectionDoctor(const DoctorOptions& options, const DoctorCallbacks& callbacks) {
    return Doctor(options, callbacks).Run();
}

}  // namespace movrant::hw
