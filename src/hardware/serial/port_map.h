#pragma once
// COM numbers on a system that has none: COM n is a serial device path. By
// default the computer's own serial ports are numbered from 1, USB adapters
// first (/dev/ttyACM*, /dev/ttyUSB*, then /dev/ttyS*); the environment
// variable MOVRANT_PORTS ("COM3=/dev/pts/7;COM12=/dev/ttyUSB0") replaces that
// numbering, so any COM number can point at any device, a board emulator's
// pseudo-terminal included. A COM number without a device fails to open at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movrant::hw {

inline constexpr const char* kPortsVariable = "MOVRANT_PORTS";

class PortMap {
public:
    enum class Source { Enumerated, Environment };

    struct Entry {
        int number;
        std::string device;
    };

    // COM1, COM2, ... for `devices` in the order given.
    static PortMap Numbered(const std::vector<std::string>& devices);

    // The MOVRANT_PORTS form: entries "COMn=path" separated by ';' or line
    // breaks. White space around entries, numbers and paths is ignored.
    // Entries that are not understood, and a second entry for a number
    // already given, are skipped, each described in `problems` with the entry
    // named. Those texts are UTF-8 rather than the layer's Windows-1252: the
    // entry is the user's bytes, shown as ShownPath shows a path.
    static PortMap Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    // The device of COM `number`, or nothing when that number is not mapped.
    std::optional<std::string> DeviceOf(int number) const;

    // Ascending by COM number.
    const std::vector<Entry>& Entries() const { return entries_; }
    Source Origin() const { return source_; }

private:
    void Put(int number, std::string device);

    std::vector<Entry> entries_;
    Source source_ = Source::Enumerated;
};

// Serial device paths in the order COM numbers are handed out.
std::vector<std::string> SortSerialDevices(std::vector<std::string> devices);

// The map the serial link opens ports by. Built on first use; RefreshPortMap
// builds it again (from MOVRANT_PORTS when that is set, even empty, otherwise
// from the serial backend's devices), so a board plugged in after start is
// found by the next search.
const PortMap& CurrentPortMap();
const PortMap& RefreshPortMap();

}  // namespace movrant::hw
