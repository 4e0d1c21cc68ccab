#include "doctor/doctor_usb.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/text_codec.h"
#include "hardware/usb/deadline.h"
#include "hardware/usb/timed_unix_socket.h"
#include "hardware/usb/usb8ioadd_api.h"
#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::hw {
namespace {

std::string Ms(int ms) { return std::to_string(ms) + " ms"; }

std::string HexBytes(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        if (!text.empty()) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

constexpr const char* kFunctions[] = {"OpenDevice",  "SetDeviceEnabled", "GetDeviceError",
                                      "PB_ReadByte", "I2C_ReadBlock",    "I2C_WriteBlock"};

// The library's steps, as the child reports them before it takes each.
const char* StageText(char stage) {
    switch (stage) {
    case '1':
        return "Laden der Bibliothek";
    case '2':
        return "Suchen ihrer Funktionen";
    case '3':
        return "Aufruf von OpenDevice und GetDeviceError";
    default:
        return "Start der Pr\xFC" "fung";
    }
}

void Say(int fd, const std::string& line) { (void)!write(fd, line.data(), line.size()); }

// The child's whole life: only the loader and the library, then _exit.
[[noreturn]] void LibraryChild(int out, const std::string& path, bool callCard) {
    Say(out, "S1\n");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Say(out, std::string("E") + (why ? why : "unbekannt") + "\n");
        _exit(0);
    }
    Say(out, "S2\n");
    bool complete = true;
    for (const char* name : kFunctions) {
        if (!dlsym(handle, name)) {
            Say(out, std::string("M") + name + "\n");
            complete = false;
        }
    }
    if (complete && callCard) {
        Say(out, "S3\n");
        const auto open = reinterpret_cast<Usb8OpenDeviceFn>(dlsym(handle, "OpenDevice"));
        const auto error = reinterpret_cast<Usb8GetDeviceErrorFn>(dlsym(handle, "GetDeviceError"));
        (void)open(0, "EZUSB", 0, 0);
        Say(out, "R" + std::to_string(error(0)) + "\n");
    }
    _exit(0);
}

}  // namespace

std::vector<UsbSocketEntry> ListUsbSockets(const std::string& folder) {
    std::vector<UsbSocketEntry> sockets;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return sockets;
    static constexpr std::string_view kPrefix = "CompuLABusb_";
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) continue;
        const std::string_view digits = name.substr(kPrefix.size());
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        sockets.push_back({std::atoi(std::string(digits).c_str()), folder + "/" + std::string(name)});
    }
    closedir(dir);
    std::sort(sockets.begin(), sockets.end(), [](const UsbSocketEntry& a, const UsbSocketEntry& b) {
        return a.number < b.number;
    });
    return sockets;
}

UsbSocketVerdict CheckUsbSocket(const std::string& path, int timeoutMs) {
    UsbSocketVerdict v;
    const int fd = ConnectUnixSocket(path, timeoutMs);
    if (fd < 0) {
        const int error = errno;
        if (error == ETIMEDOUT) {
            v.text = "Verbinden: Zeitlimit von " + Ms(timeoutMs) + " \xFC" "berschritten (der Treiber-Ersatz nimmt "
                     "keine Verbindung an).";
            v.advice = "Abhilfe: den Treiber-Ersatz (z. B. movrant-boardsim) neu starten.";
        } else if (error == ECONNREFUSED || error == ENOENT) {
            v.text = "niemand bedient diesen Anschluss (der Treiber-Ersatz l\xE4uft nicht mehr).";
            v.advice = "Abhilfe: den Treiber-Ersatz (z. B. movrant-boardsim) starten oder die verwaiste Datei " +
                       path + " l\xF6schen.";
        } else if (error == EACCES || error == EPERM) {
            v.text = "keine Berechtigung f\xFCr " + path + ".";
            v.advice = "Abhilfe: den Treiber-Ersatz unter demselben Benutzer starten wie dieses Programm.";
        } else {
            v.text = "Verbinden gescheitert: " + Utf8ToWin1252(std::strerror(error)) + ".";
        }
        return v;
    }
    // The set-up request (code 4: 23, 52, 128), as the search sends it when it
    // takes the board; the only request that changes no output.
    const unsigned char request[kUsbRequestSize] = {4, 0, 0, 0, 23, 52, 128, 0};
    unsigned char reply[64];
    ssize_t got = -1;
    int error = 0;
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
        error = errno;
    } else {
        got = recv(fd, reply, sizeof reply, 0);
        if (got < 0) error = errno;
    }
    close(fd);

    if (got < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
        v.text = "nimmt die Verbindung an, antwortet aber nicht (Zeitlimit von " + Ms(timeoutMs) +
                 " \xFC" "berschritten).";
        v.advice = "Abhilfe: den Treiber-Ersatz neu starten; h\xE4ngt er weiter, das Board ab- und wieder anstecken.";
    } else if (got < 0) {
        v.text = "Anfrage gescheitert: " + Utf8ToWin1252(std::strerror(error)) + ".";
        v.advice = "Abhilfe: den Treiber-Ersatz neu starten.";
    } else if (got == 0) {
        v.text = "schlie\xDF" "t die Verbindung ohne Antwort.";
        v.advice = "Abhilfe: den Treiber-Ersatz neu starten.";
    } else if (static_cast<std::size_t>(got) != kUsbReplySize || (reply[0] != 0 && reply[0] != 1)) {
        v.text = "antwortet falsch: " + std::to_string(got) + " Bytes (" +
                 HexBytes(reply, static_cast<std::size_t>(got)) + ") statt " + std::to_string(kUsbReplySize) +
                 " Bytes mit der Kennung 0 oder 1.";
        v.advice = "Abhilfe: ein Treiber-Ersatz, der nicht zu diesem Programm passt; den mitgelieferten verwenden.";
    } else if (reply[0] == 0) {
        v.text = "der Treiber verweigert die Einrichtung (Anfrage 4 mit 23, 52, 128).";
        v.advice = "Abhilfe: das Board ab- und wieder anstecken.";
    } else {
        v.answers = true;
        v.kind = FindingKind::Found;
        v.text = "antwortet auf die Einrichtung.";
    }
    return v;
}

LibraryVerdict CheckVendorLibrary(const std::string& path, bool explicitlyNamed, bool callCard, int timeoutMs) {
    LibraryVerdict v;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        v.kind = FindingKind::Problem;
        v.text = "Pr\xFC" "fung nicht m\xF6glich (keine Pipe frei).";
        return v;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        LibraryChild(pipeFds[1], path, callCard);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        v.kind = FindingKind::Problem;
        v.text = "Pr\xFC" "fung nicht m\xF6glich (kein Prozess frei).";
        return v;
    }

    std::string said;
    bool timedOut = false;
    const auto deadline = DeadlineIn(timeoutMs);
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[512];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    char stage = '0';
    std::string loadError;
    std::vector<std::string> missing;
    std::string cardError;
    std::size_t start = 0;
    while (start < said.size()) {
        const std::size_t end = std::min(said.find('\n', start), said.size());
        const std::string line = said.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::string rest = line.substr(1);
        if (line[0] == 'S' && !rest.empty()) stage = rest[0];
        if (line[0] == 'E') loadError = Utf8ToWin1252(rest);  // the loader speaks the locale's UTF-8
        if (line[0] == 'M') missing.push_back(rest);
        if (line[0] == 'R') cardError = rest;
    }

    const std::string what = "Bibliothek " + path;
    if (timedOut) {
        v.kind = FindingKind::Problem;
        v.text = what + ": Zeitlimit von " + Ms(timeoutMs) + " beim " + StageText(stage) + " \xFC" "berschritten.";
        v.advice = "Abhilfe: die Hygro-Karte ab- und wieder anstecken; die Bibliothek USB8IOADD neu installieren.";
        return v;
    }
    if (WIFSIGNALED(status)) {
        v.kind = FindingKind::Problem;
        v.text = what + ": st\xFCrzt beim " + std::string(StageText(stage)) + " ab (Signal " +
                 std::to_string(WTERMSIG(status)) + ").";
        v.advice = "Abhilfe: die Bibliothek USB8IOADD neu installieren.";
        return v;
    }
    if (!loadError.empty()) {
        v.kind = explicitlyNamed ? FindingKind::Problem : FindingKind::Info;
        v.text = what + " nicht geladen: " + loadError + ". Ohne sie gibt es keine Hygro-Karte.";
        v.advice = explicitlyNamed ? "Abhilfe: MOVRANT_USB8IOADD auf die richtige Datei setzen."
                                   : "Abhilfe (nur mit Hygro-Karte): die Bibliothek installieren oder "
                                     "MOVRANT_USB8IOADD auf ihre Datei setzen.";
        return v;
    }
    if (!missing.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        v.kind = FindingKind::Problem;
        v.text = what + " geladen, aber " + (missing.size() == 1 ? "die Funktion " : "die Funktionen ") + names +
                 (missing.size() == 1 ? " fehlt" : " fehlen") + ": keine Hygro-Karte m\xF6glich.";
        v.advice = "Abhilfe: die zur Hygro-Karte passende Version der Bibliothek USB8IOADD verwenden.";
        return v;
    }
    if (!callCard) {
        v.kind = FindingKind::Found;
        v.cardFound = true;
        v.text = what + " geladen; die Hygro-Karte ist in Benutzung durch dieses Programm.";
        return v;
    }
    if (cardError == "0") {
        v.kind = FindingKind::Found;
        v.cardFound = true;
        v.text = what + " geladen, die Hygro-Karte antwortet.";
        return v;
    }
    v.kind = FindingKind::Info;
    v.text = what + " geladen, aber keine Hygro-Karte angeschlossen (GetDeviceError " +
             (cardError.empty() ? std::string("ohne Antwort") : cardError) + ").";
    v.advice = "Abhilfe (nur mit Hygro-Karte): die Karte anstecken.";
    return v;
}

}  // namespace movrant::hw
