/*
 * Runs three checks on a device in order: that it exists, that access is allowed, and that a plain
 * open succeeds within the time limit. It returns the first failure's text and advice, or nullopt
 * when all pass.
 */
#include "doctor/device_check.h"

#include "doctor/port_access.h"

namespace movrant::hw {

std::optional<DeviceProblem> CheckDevice(const std::string& device, const DeviceCheck& how) {
    if (const CheckVerdict v = CheckDeviceExists(device); !v.ok) {
        // The advice mentions MOVRANT_PORTS only when the map came from the user.
        return DeviceProblem{v.text,
                             how.mappedByUser ? "Abhilfe: Adapter anstecken oder MOVRANT_PORTS berichtigen (movrant-cli "
                                                "ports zeigt die Zuordnung)."
                                              : "Abhilfe: Adapter wieder anstecken."};
    }
    if (const CheckVerdict v = CheckDeviceAccess(device); !v.ok) return DeviceProblem{v.text, v.advice};
    if (const CheckVerdict v = CheckPlainOpen(device, how.openTimeoutMs); !v.ok) {
        return DeviceProblem{v.text, v.advice, v.maybeSerialPort};
    }
    return std::nullopt;
}

}  // namespace movrant::hw
