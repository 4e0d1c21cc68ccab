/*
 * Explains in German why a serial device path may be unusable, each check returning a CheckVerdict
 * with an ok flag, text and advice, and with maybeSerialPort cleared once the device proves to be
 * no serial port. CheckDeviceExists stats the path. CheckDeviceAccess asks the kernel using
 * effective ids, and on EACCES reads the group database to say which group grants access and
 * whether the user is in it. FindPortHolders scans /proc once for all requested devices, comparing
 * canonical paths, and DescribeHolders and DescribeHiddenModemManager turn its result into
 * sentences. CheckPlainOpen opens the device on a detached thread, so a hanging driver costs only
 * the time limit.
 */
#include "doctor/port_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <string_view>
#include <thread>

#include "common/shown_path.h"
#include "doctor/system_message.h"

namespace movrant::hw {
namespace {

// Falls back to a placeholder word when the password database has no entry for the effective uid.
std::string UserName() {
    if (const passwd* pw = getpwuid(geteuid())) return pw->pw_name;
    return "BENUTZER";
}

// An unknown gid is shown as its number.
std::string GroupName(gid_t gid) {
    if (const group* gr = getgrgid(gid)) return gr->gr_name;
    return std::to_string(gid);
}

bool InProcessGroups(gid_t gid) {
    if (getegid() == gid) return true;
    // A size of zero only asks for the count; the list is then fetched into a vector of that size.
    // A failing second call gives false.
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The group database lists the user although this session does not have the
// group yet: the user was added but has not logged in again.
bool ListedInGroup(gid_t gid, const std::string& user) {
    const group* gr = getgrgid(gid);
    if (!gr) return false;
    // gr_mem is a null-terminated array of member names.
    for (char** member = gr->gr_mem; member && *member; ++member) {
        if (user == *member) return true;
    }
    // A user whose primary group is gid is not listed in gr_mem, so the password entry's group is
    // checked too.
    const passwd* pw = getpwnam(user.c_str());
    return pw && pw->pw_gid == gid;
}

// The command name; the kernel cuts it at 15 characters, so a longer one is
// taken from the command line when that starts the same way.
std::string ProcessName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    // A name of exactly 15 characters may be cut. Shorter ones, such as "ModemManager" with 12,
    // are used as they are.
    if (name.size() == 15) {
        std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
        std::string first;
        // cmdline arguments are NUL-separated, so reading up to the first NUL gives argv[0].
        std::getline(cmdline, first, '\0');
        // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole argument is
        // kept.
        const std::string base = first.substr(first.rfind('/') + 1);
        if (base.rfind(name, 0) == 0) name = base;
    }
    // An unreadable entry, for example of a process that has just ended, gives "?".
    return name.empty() ? "?" : name;
}

// The pseudo-terminal number a /dev/ptmx descriptor stands for, or -1.
int PtyIndexOf(const char* pid, const char* fd) {
    std::ifstream info(std::string("/proc/") + pid + "/fdinfo/" + fd);
    std::string line;
    while (std::getline(info, line)) {
        // The number follows the 10-character prefix; atoi skips the whitespace in between.
        if (line.rfind("tty-index:", 0) == 0) return std::atoi(line.c_str() + 10);
    }
    return -1;
}

// True only for "/dev/pts/N" when N is among the master indices of the same process, e.g.
// "/dev/pts/3" with mastered {3}.
bool IsPtyOf(const std::string& device, const std::vector<int>& mastered) {
    static constexpr std::string_view kPts = "/dev/pts/";
    if (device.compare(0, kPts.size(), kPts) != 0) return false;
    const int index = std::atoi(device.c_str() + kPts.size());
    return std::find(mastered.begin(), mastered.end(), index) != mastered.end();
}

// The verdict keeps maybeSerialPort true, so holders of the device still count.
CheckVerdict Fail(std::string text, std::string advice = {}) { return {false, std::move(text), std::move(advice)}; }

// A device that is known to be something else than a serial port.
CheckVerdict NoSerialPort(std::string text, std::string advice = {}) {
    CheckVerdict v = Fail(std::move(text), std::move(advice));
    v.maybeSerialPort = false;
    return v;
}

// "crw-rw----", as ls -l shows it.
std::string ModeText(mode_t mode) {
    // Anything that is not a character device, directories included, is shown as "-". Example:
    // mode 0660 on a tty gives "crw-rw----".
    std::string text = S_ISCHR(mode) ? "c" : "-";
    static constexpr mode_t kBits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    for (int i = 0; i < 9; ++i) text += (mode & kBits[i]) ? "rwx"[i % 3] : '-';
    return text;
}

}  // namespace

// realpath also fails on a missing path; the literal text is then returned, so comparisons fall
// back to it.
std::string CanonicalDevicePath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    return path;
}

CheckVerdict CheckDeviceExists(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        const int error = errno;
        // Only a path that is absent is marked as no serial port; other stat errors, such as
        // EACCES on a parent folder, leave maybeSerialPort set.
        if (error == ENOENT || error == ENOTDIR) return NoSerialPort("Gerät fehlt.");
        return Fail("Gerät nicht lesbar (" + SystemMessage(error) + ").");
    }
    // stat follows symbolic links, so a /dev/serial/by-id link to a tty passes.
    if (!S_ISCHR(st.st_mode)) {
        return NoSerialPort(S_ISDIR(st.st_mode) ? "ist ein Ordner, kein serielles Gerät."
                                                : "ist eine Datei, kein serielles Gerät.");
    }
    return {};
}

CheckVerdict CheckDeviceAccess(const std::string& path) {
    // AT_EACCESS checks with the effective ids, as open itself would.
    if (faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return {};
    const int error = errno;
    struct stat st {};
    // Only a plain EACCES on a file that can be stat'ed is explained further; anything else
    // reports the system's message.
    if (error != EACCES || stat(path.c_str(), &st) != 0) return Fail("Zugriff gescheitert (" + SystemMessage(error) + ").");

    const std::string user = ShownPath(UserName());
    const std::string group = ShownPath(GroupName(st.st_gid));
    const std::string shown = ShownPath(path);
    // The group must have both the read and the write bit.
    const bool groupMayUse = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (groupMayUse && InProcessGroups(st.st_gid)) {
        // Mode bits allow it, so something else refuses (an ACL, a security module).
        return Fail("keine Berechtigung, obwohl " + user + " in der Gruppe " + group + " ist.",
                    "Abhilfe: Rechte mit getfacl " + shown + " prüfen.");
    }
    // The user is listed in the group but this process lacks it. This is tested only after the
    // in-process check, so that case never lands here.
    if (groupMayUse && ListedInGroup(st.st_gid, UserName())) {
        return Fail("keine Berechtigung: " + user + " ist zwar in der Gruppe " + group +
                        ", aber erst seit der letzten Anmeldung.",
                    "Abhilfe: ab- und neu anmelden (oder den Rechner neu starten).");
    }
    // The group may read and write, but the user is not in it.
    if (groupMayUse) {
        return Fail("keine Berechtigung: Lesen und Schreiben dürfen nur der Besitzer und die Gruppe " + group +
                        "; " + user + " ist nicht in der Gruppe " + group + ".",
                    "Abhilfe: sudo usermod -aG " + group + " " + user + ", dann neu anmelden.");
    }
    // Here the group lacks read or write, so joining it would not help. The owner is named by uid
    // when unknown, and a udev rule is advised.
    const passwd* owner = getpwuid(st.st_uid);
    return Fail("keine Berechtigung: die Rechte " + ModeText(st.st_mode) + " (Besitzer " +
                    (owner ? ShownPath(owner->pw_name) : std::to_string(st.st_uid)) + ", Gruppe " + group +
                    ") lassen " + user + " nicht lesen und schreiben.",
                "Abhilfe: eine udev-Regel, die dem Gerät GROUP=\"dialout\", MODE=\"0660\" gibt, dann sudo usermod "
                "-aG dialout " + user + " und neu anmelden.");
}

PortHolders FindPortHolders(const std::vector<std::string>& devices) {
    PortHolders found;
    std::map<std::string, std::vector<PortHolder>>& holders = found.byDevice;
    // No devices means no /proc scan at all.
    if (devices.empty()) return found;
    std::vector<std::string> wanted;
    // Canonical so that by-id links match the resolved paths the kernel shows as /proc/PID/fd
    // targets.
    for (const std::string& d : devices) wanted.push_back(CanonicalDevicePath(d));

    DIR* proc = opendir("/proc");
    if (!proc) return found;
    const pid_t self = getpid();
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Non-numeric entries such as "self" fail the end check. The doctor's own process is
        // skipped, since it may hold the devices itself.
        if (!end || *end != '\0' || pid <= 0 || pid == self) continue;
        const std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
        // Other users' processes are hidden from a normal user; they are
        // simply not listed.
        DIR* fds = opendir(fdDir.c_str());
        if (!fds) {
            const auto p = static_cast<pid_t>(pid);
            // Of the processes whose descriptors cannot be read, only those named ModemManager are
            // recorded.
            if (ProcessName(p) == "ModemManager") found.hiddenModemManagers.push_back({p, "ModemManager"});
            continue;
        }
        std::vector<std::string> held;
        std::vector<int> mastered;  // pseudo-terminals whose far end this process holds
        while (const dirent* fd = readdir(fds)) {
            if (fd->d_name[0] == '.') continue;
            char target[PATH_MAX];
            const ssize_t length = readlinkat(dirfd(fds), fd->d_name, target, sizeof target - 1);
            // Targets that are not absolute paths, such as "socket:[…]" or "pipe:[…]", are
            // skipped; the buffer keeps one byte for the terminator.
            if (length <= 0 || target[0] != '/') continue;
            target[length] = '\0';
            // A master descriptor is recorded by its pty index rather than matched against the
            // wanted devices.
            if (std::strcmp(target, "/dev/ptmx") == 0 || std::strcmp(target, "/dev/pts/ptmx") == 0) {
                if (const int index = PtyIndexOf(entry->d_name, fd->d_name); index >= 0) mastered.push_back(index);
                continue;
            }
            if (std::find(wanted.begin(), wanted.end(), target) != wanted.end()) held.emplace_back(target);
        }
        closedir(fds);
        // IsPtyOf needs the full mastered list, which is complete only after all descriptors are
        // read, hence this second loop.
        for (const std::string& device : held) {
            // An emulator or bridge on a pseudo-terminal keeps its own end
            // open too; that is the device, not a program in the way.
            if (IsPtyOf(device, mastered)) continue;
            std::vector<PortHolder>& list = holders[device];
            const auto p = static_cast<pid_t>(pid);
            // A process with several descriptors on one device is listed once.
            if (std::none_of(list.begin(), list.end(), [p](const PortHolder& h) { return h.pid == p; })) {
                list.push_back({p, ProcessName(p)});
            }
        }
    }
    closedir(proc);
    return found;
}

CheckVerdict DescribeHiddenModemManager(const std::string& device, const std::vector<PortHolder>& hidden) {
    const std::string real = CanonicalDevicePath(device);
    // This is an ok, empty verdict unless a hidden ModemManager exists and the canonical path
    // starts with /dev/ttyACM or /dev/ttyUSB; only the first hidden PID is named.
    if (hidden.empty() || (real.rfind("/dev/ttyACM", 0) != 0 && real.rfind("/dev/ttyUSB", 0) != 0)) return {};
    return Fail("ModemManager läuft (PID " + std::to_string(hidden.front().pid) +
                    "); ob er dieses Gerät gerade belegt, kann nur root sehen.",
                "Abhilfe: bleibt die Karte unauffindbar, sudo systemctl stop ModemManager und erneut prüfen.");
}

CheckVerdict DescribeHolders(const std::vector<PortHolder>& holders) {
    if (holders.empty()) return {};
    std::string names;
    bool modemManager = false;
    for (const PortHolder& h : holders) {
        if (!names.empty()) names += ", ";
        // Example: "minicom (PID 812), ModemManager (PID 640)".
        names += ShownPath(h.name) + " (PID " + std::to_string(h.pid) + ")";
        // One ModemManager among the holders switches the whole verdict to the ModemManager text.
        modemManager = modemManager || h.name == "ModemManager";
    }
    if (modemManager) {
        // It grabs every new ttyACM/ttyUSB for many seconds and sends "AT"
        // commands, which no school board understands.
        return Fail("belegt von ModemManager, der neue Geräte minutenlang mit AT-Befehlen prüft (" + names + ").",
                    "Abhilfe: einige Sekunden warten und erneut prüfen, oder sudo systemctl stop ModemManager "
                    "(dauerhaft: udev-Regel mit ENV{ID_MM_DEVICE_IGNORE}=\"1\").");
    }
    return Fail("belegt von " + names + ".", "Abhilfe: dieses Programm beenden oder das Gerät dort freigeben.");
}

CheckVerdict CheckPlainOpen(const std::string& path, int timeoutMs) {
    // Shared with the thread, which may outlive this call when the open hangs.
    auto outcome = std::make_shared<std::promise<CheckVerdict>>();
    std::future<CheckVerdict> result = outcome->get_future();
    // path is captured by value because the thread may outlive this call.
    std::thread([path, outcome] {
        // O_NONBLOCK keeps open from waiting for the modem lines; O_NOCTTY keeps the device from
        // becoming this process's controlling terminal.
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            switch (error) {
            case EACCES:
            case EPERM:
                outcome->set_value(Fail("keine Berechtigung beim Öffnen (" + SystemMessage(error) + ")."));
                return;
            case EBUSY:
                outcome->set_value(Fail("von einem anderen Programm exklusiv geöffnet.",
                                        "Abhilfe: das andere Programm beenden (lsof " + ShownPath(path) + " zeigt es)."));
                return;
            case ENXIO:
            case ENODEV:
            case EIO:
                outcome->set_value(Fail("Gerät meldet sich beim Öffnen nicht (" + SystemMessage(error) + ").",
                                        "Abhilfe: Adapter ab- und wieder anstecken."));
                return;
            default:
                outcome->set_value(Fail("lässt sich nicht öffnen (" + SystemMessage(error) + ")."));
                return;
            }
        }
        termios settings{};
        // tcgetattr fails on character devices that are not terminals, such as /dev/null, which
        // gives the no-serial-port verdict.
        const bool terminal = tcgetattr(fd, &settings) == 0;
        // The descriptor is closed before the value is set, so a hanging close also runs into the
        // time limit.
        close(fd);
        outcome->set_value(terminal ? CheckVerdict{}
                                    : NoSerialPort("ist kein serielles Gerät (keine Schnittstellen-Einstellungen).",
                                                   "Abhilfe: MOVRANT_PORTS berichtigen."));
    }).detach();
    // On time-out the detached thread keeps running; its later set_value goes into the shared
    // promise, which no one reads any more.
    if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
        return Fail("Öffnen oder Schließen hängt: Zeitlimit von " + std::to_string(timeoutMs) + " ms überschritten.",
                    "Abhilfe: Adapter ab- und wieder anstecken; hängt es weiter, den Rechner neu starten.");
    }
    return result.get();
}

}  // namespace movrant::hw
