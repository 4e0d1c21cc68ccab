/*
 * Maps COM numbers to serial device paths. When the variable named by kPortsVariable is set, the
 * map is built from its "COMn=device" entries. Otherwise the listed devices are sorted by
 * SortSerialDevices and numbered from 1. CurrentPortMap builds the map once and caches it, and
 * RefreshPortMap rebuilds it. Entries stay sorted by number, with at most one entry per number.
 */
#include "hardware/serial/port_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/shown_path.h"
#include "hardware/core/serial_port.h"
#include "hardware/serial/mode_text.h"

namespace movrant::hw {
namespace {

// Strips whitespace of any kind, tabs and carriage returns included, from both ends.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool HasControlCharacter(std::string_view text) {
    // Bytes below 0x20 and DEL count as control characters; bytes from 0x80 up do not, since the
    // cast keeps them large.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// USB adapters before the ports on the board, as those are what school
// interfaces hang on nowadays; anything else last.
int GroupOf(const std::string& device) {
    static constexpr std::string_view kGroups[] = {"/dev/ttyACM", "/dev/ttyUSB", "/dev/ttyS"};
    for (int i = 0; i < 3; ++i) {
        const std::string_view prefix = kGroups[i];
        // The prefix must be followed by a digit: "/dev/ttyS0" is in group 2, "/dev/ttySomething"
        // in group 3.
        if (device.size() > prefix.size() && device.compare(0, prefix.size(), prefix) == 0 &&
            std::isdigit(static_cast<unsigned char>(device[prefix.size()]))) {
            return i;
        }
    }
    return 3;
}

// The trailing number of a device name, so ttyUSB10 comes after ttyUSB9.
long TrailingNumber(const std::string& device) {
    std::size_t start = device.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(device[start - 1]))) --start;
    // Without trailing digits the result is -1; for example, "/dev/ttyUSB10" gives 10.
    if (start == device.size()) return -1;
    return std::strtol(device.c_str() + start, nullptr, 10);
}

PortMap BuildPortMap() {
    // A set variable wins even when it is empty or yields no entries; in that case the listed
    // devices are not used.
    if (const char* text = std::getenv(kPortsVariable)) return PortMap::Parse(text);
    return PortMap::Numbered(SortSerialDevices(ListSerialDevices()));
}

std::optional<PortMap>& CachedPortMap() {
    static std::optional<PortMap> map;
    return map;
}

}  // namespace

PortMap PortMap::Numbered(const std::vector<std::string>& devices) {
    PortMap map;
    int number = 1;
    // Numbers follow list order, so the first device becomes COM1.
    for (const std::string& device : devices) map.Put(number++, device);
    return map;
}

PortMap PortMap::Parse(std::string_view text, std::vector<std::string>* problems) {
    PortMap map;
    // The problems vector is optional; with null, bad entries are dropped without a message.
    map.source_ = Source::Environment;
    const auto complain = [problems](std::string_view entry, const std::string& why) {
        if (problems) problems->push_back(std::string(kPortsVariable) + ": Eintrag \"" + ShownPath(entry) + "\" " + why);
    };
    while (!text.empty()) {
        // A value written over several lines in a script means one entry per line.
        const std::size_t end = text.find_first_of(";\r\n");
        const std::string_view entry = Trimmed(text.substr(0, end));
        // The separator is consumed, and after the last entry the text becomes empty, which ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (entry.empty()) continue;

        const std::size_t equals = entry.find('=');
        const std::optional<int> number =
            equals == std::string_view::npos ? std::nullopt : ComNumberOf(Trimmed(entry.substr(0, equals)));
        const std::string_view device = equals == std::string_view::npos ? "" : Trimmed(entry.substr(equals + 1));
        // Examples of refused entries: "COM0=/dev/x", "x=/dev/y", "COM2=", and any device
        // containing a control character.
        if (!number || *number < 1 || device.empty() || HasControlCharacter(device)) {
            complain(entry, "nicht verstanden, erwartet COMn=Gerät");
            continue;
        }
        // Which of two devices was meant cannot be guessed; the first stays.
        if (map.DeviceOf(*number)) {
            complain(entry, "nicht verwendet: COM" + std::to_string(*number) + " ist schon vergeben");
            continue;
        }
        map.Put(*number, std::string(device));
    }
    return map;
}

// Nothing when no entry has this number.
std::optional<std::string> PortMap::DeviceOf(int number) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [number](const Entry& e) { return e.number == number; });
    if (it == entries_.end()) return std::nullopt;
    return it->device;
}

// Binary search over the sorted entries. A number already present gets its device replaced; a new
// number is inserted at its place, so the order holds.
void PortMap::Put(int number, std::string device) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), number,
                                     [](const Entry& e, int n) { return e.number < n; });
    if (it != entries_.end() && it->number == number) {
        it->device = std::move(device);
    } else {
        entries_.insert(it, Entry{number, std::move(device)});
    }
}

std::vector<std::string> SortSerialDevices(std::vector<std::string> devices) {
    std::sort(devices.begin(), devices.end(), [](const std::string& a, const std::string& b) {
        const int ga = GroupOf(a);
        const int gb = GroupOf(b);
        if (ga != gb) return ga < gb;
        const long na = TrailingNumber(a);
        const long nb = TrailingNumber(b);
        // Within groups 0 to 2 the number decides first, so ttyUSB9 comes before ttyUSB10. Group
        // 3, and equal numbers, fall back to plain text order.
        if (ga < 3 && na != nb) return na < nb;
        return a < b;
    });
    // Identical paths compare equal under this ordering, so sorting makes them adjacent and unique
    // drops the repeats.
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    return devices;
}

const PortMap& CurrentPortMap() {
    std::optional<PortMap>& map = CachedPortMap();
    // The map is built on first use only. Later changes to the variable or to the devices take
    // effect only after RefreshPortMap.
    if (!map) map = BuildPortMap();
    return *map;
}

const PortMap& RefreshPortMap() {
    CachedPortMap() = BuildPortMap();
    return *CachedPortMap();
}

}  // namespace movrant::hw
