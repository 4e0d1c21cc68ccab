/*
 * Checks the two USB routes. It lists numbered device sockets in a folder, sends one socket the
 * set-up request and sorts the outcome into a UsbSocketVerdict. For the vendor library it runs a
 * separate helper program and reads the helper's line-by-line report into a LibraryVerdict. In
 * each check the first failing step returns at once with its own German text and mostly an
 * "Abhilfe" line.
 */
#include "doctor/doctor_usb.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/shown_path.h"
#include "doctor/helper_process.h"
#include "doctor/system_message.h"
#include "hardware/usb/timed_unix_socket.h"
#include "hardware/usb/usb_driver_protocol.h"

namespace movrant::hw {
namespace {

constexpr const char* kLibraryHelper = "movrant-usb8ioadd-check";

std::string Ms(int ms) { return std::to_string(ms) + " ms"; }

// Two upper-case hex digits per byte, separated by spaces: bytes 0x0A and 0xFF give "0A FF".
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

// The library's steps, as the helper announces them before it takes each.
const char* StageText(char stage) {
    // Any other character, including '0' from a helper that announced no step, reads as the start,
    // so a time-out before the first announcement still names a step.
    switch (stage) {
    case '1':
        return "Laden der Bibliothek";
    case '2':
        return "Suchen ihrer Funktionen";
    case '3':
        return "Aufruf von OpenDevice und GetDeviceError";
    default:
        return "Start der Prüfung";
    }
}

// What the helper said, line by line.
struct HelperReport {
    char stage = '0';
    std::string loadError;
    std::vector<std::string> missing;
    std::string cardError;
};

// A line's first character is its tag and the rest its payload: S sets the stage from its first
// character, E the load error, R the card's error, and M adds a missing function. A later S, E or
// R line replaces an earlier one; other tags are ignored.
HelperReport ReadHelperReport(const std::string& said) {
    HelperReport r;
    std::size_t start = 0;
    while (start < said.size()) {
        // A last line without a newline still counts: find gives npos, which min turns into the
        // end of the text.
        const std::size_t end = std::min(said.find('\n', start), said.size());
        const std::string line = said.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::string rest = line.substr(1);
        if (line[0] == 'S' && !rest.empty()) r.stage = rest[0];
        if (line[0] == 'E') r.loadError = rest;
        if (line[0] == 'M') r.missing.push_back(rest);
        if (line[0] == 'R') r.cardError = rest;
    }
    return r;
}

}  // namespace

// A folder that cannot be opened yields an empty list, the same as a folder without sockets.
std::vector<UsbSocketEntry> ListUsbSockets(const std::string& folder) {
    std::vector<UsbSocketEntry> sockets;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return sockets;
    static constexpr std::string_view kPrefix = "CompuLABusb_";
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) continue;
        const std::string_view digits = name.substr(kPrefix.size());
        // At most six digits keep atoi within int range. "CompuLABusb_01" and "CompuLABusb_1" both
        // give number 1, and both are kept.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        sockets.push_back({std::atoi(std::string(digits).c_str()), folder + "/" + std::string(name)});
    }
    closedir(dir);
    // readdir gives no fixed order, so the list is sorted; std::sort is not stable, so entries
    // with the same number may come in either order.
    std::sort(sockets.begin(), sockets.end(), [](const UsbSocketEntry& a, const UsbSocketEntry& b) {
        return a.number < b.number;
    });
    return sockets;
}

UsbSocketVerdict CheckUsbSocket(const std::string& path, int timeoutMs) {
    UsbSocketVerdict v;
    const int fd = ConnectUnixSocket(path, timeoutMs);
    if (fd < 0) {
        // errno is taken at once, before building the texts can change it.
        const int error = errno;
        if (error == ETIMEDOUT) {
            v.text = "Verbinden: Zeitlimit von " + Ms(timeoutMs) + " überschritten (der Treiber-Ersatz nimmt keine "
                     "Verbindung an).";
            v.advice = "Abhilfe: den Treiber-Ersatz (z. B. movrant-boardsim) neu starten.";
        } else if (error == ECONNREFUSED || error == ENOENT) {
            v.text = "niemand bedient diesen Anschluss (der Treiber-Ersatz läuft nicht mehr).";
            v.advice = "Abhilfe: den Treiber-Ersatz (z. B. movrant-boardsim) starten oder die verwaiste Datei " +
                       ShownPath(path) + " löschen.";
        } else if (error == EACCES || error == EPERM) {
            v.text = "keine Berechtigung für " + ShownPath(path) + ".";
            v.advice = "Abhilfe: den Treiber-Ersatz unter demselben Benutzer starten wie dieses Programm.";
        } else {
            v.text = "Verbinden gescheitert (" + SystemMessage(error) + ").";
        }
        return v;
    }
    // The set-up request (code 4: 23, 52, 128), as the search sends it when it
    // takes the board; the only request that changes no output.
    const unsigned char request[kUsbRequestSize] = {4, 0, 0, 0, 23, 52, 128, 0};
    unsigned char reply[64];
    ssize_t got = -1;
    int error = 0;
    // With MSG_NOSIGNAL, a send to a socket whose other end has gone fails with EPIPE instead of
    // raising SIGPIPE in this program.
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request)) {
        error = errno;
    } else {
        // A single recv: a reply split over several reads is judged by its first part alone.
        got = recv(fd, reply, sizeof reply, 0);
        if (got < 0) error = errno;
    }
    close(fd);

    // EAGAIN or EWOULDBLOCK from the receive is read as its time limit running out while the
    // connection stayed open.
    if (got < 0 && (error == EAGAIN || error == EWOULDBLOCK)) {
        v.text = "nimmt die Verbindung an, antwortet aber nicht (Zeitlimit von " + Ms(timeoutMs) + " überschritten).";
        v.advice = "Abhilfe: den Treiber-Ersatz neu starten; hängt er weiter, das Board ab- und wieder anstecken.";
    } else if (got < 0) {
        v.text = "Anfrage gescheitert (" + SystemMessage(error) + ").";
        v.advice = "Abhilfe: den Treiber-Ersatz neu starten.";
    } else if (got == 0) {
        v.text = "schließt die Verbindung ohne Antwort.";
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

// The checks follow the helper's course: finding and starting it, the time limit, a crash,
// loading, the functions, whether it answered at all, then the card itself.
LibraryVerdict CheckVendorLibrary(const std::string& path, bool explicitlyNamed, bool callCard, int timeoutMs) {
    LibraryVerdict v;
    const std::optional<std::string> helper = FindHelper(kLibraryHelper);
    if (!helper) {
        v.kind = FindingKind::Problem;
        v.text = std::string("Prüfung nicht möglich: das Hilfsprogramm ") + kLibraryHelper + " fehlt.";
        v.advice = "Abhilfe: das Programm vollständig neu installieren.";
        return v;
    }
    std::vector<std::string> args{path};
    if (callCard) args.emplace_back("--call-card");
    // --call-card is passed only when callCard is set, so for a card already in use the helper is
    // not asked to call it.
    const HelperRun run = RunHelper(*helper, args, timeoutMs);
    if (run.startError != 0) {
        v.kind = FindingKind::Problem;
        v.text = "Prüfung nicht möglich: " + ShownPath(*helper) + " startet nicht (" + SystemMessage(run.startError) +
                 ").";
        return v;
    }
    const HelperReport said = ReadHelperReport(run.output);

    const std::string what = "Bibliothek " + ShownPath(path);
    // The time-out is tested before the signal because RunHelper kills an overrunning helper with
    // SIGKILL, which would otherwise read as a crash. StageText names the last step announced, the
    // one it hung in.
    if (run.timedOut) {
        v.kind = FindingKind::Problem;
        v.text = what + ": Zeitlimit von " + Ms(timeoutMs) + " beim " + StageText(said.stage) + " überschritten.";
        v.advice = "Abhilfe: die Hygro-Karte ab- und wieder anstecken; die Bibliothek USB8IOADD neu installieren.";
        return v;
    }
    if (WIFSIGNALED(run.waitStatus)) {
        v.kind = FindingKind::Problem;
        v.text = what + ": stürzt beim " + std::string(StageText(said.stage)) + " ab (Signal " +
                 std::to_string(WTERMSIG(run.waitStatus)) + ").";
        v.advice = "Abhilfe: die Bibliothek USB8IOADD neu installieren.";
        return v;
    }
    if (!said.loadError.empty()) {
        if (!explicitlyNamed) {
            // Nobody set one up: a fact, not a fault, for everyone without the card.
            v.kind = FindingKind::Info;
            v.text = "keine Bibliothek eingerichtet (" + ShownPath(path) + " lässt sich nicht laden).";
            return v;
        }
        v.kind = FindingKind::Problem;
        v.text = what + " nicht geladen (" + SystemMessage(said.loadError) + "). Ohne sie gibt es keine Hygro-Karte.";
        v.advice = "Abhilfe: MOVRANT_USB8IOADD auf die richtige Datei setzen.";
        return v;
    }
    if (!said.missing.empty()) {
        std::string names;
        // Example: missing A and B give "die Funktionen A, B fehlen"; a single name takes the
        // singular.
        for (const std::string& m : said.missing) names += (names.empty() ? "" : ", ") + m;
        v.kind = FindingKind::Problem;
        v.text = what + " geladen, aber " + (said.missing.size() == 1 ? "die Funktion " : "die Funktionen ") + names +
                 (said.missing.size() == 1 ? " fehlt" : " fehlen") + ": keine Hygro-Karte möglich.";
        v.advice = "Abhilfe: die zur Hygro-Karte passende Version der Bibliothek USB8IOADD verwenden.";
        return v;
    }
    if (said.stage == '0') {
        v.kind = FindingKind::Problem;
        v.text = "Prüfung nicht möglich: " + ShownPath(*helper) + " antwortet nicht wie erwartet.";
        v.advice = "Abhilfe: das Programm vollständig neu installieren.";
        return v;
    }
    if (!callCard) {
        v.kind = FindingKind::Found;
        v.cardFound = true;
        v.text = what + " geladen; die Hygro-Karte ist in Benutzung durch dieses Programm.";
        return v;
    }
    // Only exactly "0" counts as a card that answers; any other value, or no R line at all, means
    // no card is attached.
    if (said.cardError == "0") {
        v.kind = FindingKind::Found;
        v.cardFound = true;
        v.text = what + " geladen, die Hygro-Karte antwortet.";
        return v;
    }
    v.kind = FindingKind::Info;
    v.text = what + " geladen, aber keine Hygro-Karte angeschlossen (GetDeviceError " +
             (said.cardError.empty() ? std::string("ohne Antwort") : said.cardError) + ").";
    v.advice = "Abhilfe (nur mit Hygro-Karte): die Karte anstecken.";
    return v;
}

}  // namespace movrant::hw
