#pragma once
// The CompuLAB USB board (device kind 64) behind its kernel driver: every
// operation opens HardwareState::UsbDeviceName, makes one request and closes
// the device again. Requests: set-up (code 4, input 23, a, b, 0) and exchange
// (code 8, input 6, output byte, 0, 0; 8 reply bytes, valid when byte 0 is 'B').
#include <string>

namespace movrant::hw {

// The uniform operations for kind 64. Reads bridge up to ten bad replies in a
// row with the last good values; the eleventh gives -1 and the count restarts.
int CompuLabUsbReadAnalog(int channel);
int CompuLabUsbReadInputs();
void CompuLabUsbWriteOutputs(int value);

// Waits 10 ms, sends the set-up request with a and b, waits 10 ms. A refused
// request sets the device kind to 0; a device that does not open is skipped.
void UsbSetupCommand(int a, int b);

// Puts n into UsbDeviceName: everything up to the first '_' stays.
void PutUsbDeviceNumber(int n);

// True when the named device opens (it is closed again at once).
bool UsbDeviceOpens(const std::string& deviceName);

// Whether "\\.\CompuLABusb_" + n opens; UsbDeviceName stays untouched.
bool UsbDeviceExists(int n);

// Up to three characters of UsbDeviceName after its first '_'.
std::string UsbDeviceNumberText();

// The status-bar selection of device n: puts n into UsbDeviceName, asks
// "Übernehmen?" while Ctrl is held, then takes and sets up the board.
bool SelectUsbDevice(int n);

}  // namespace movrant::hw
