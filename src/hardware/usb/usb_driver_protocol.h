#pragma once
// The CompuLAB USB board's kernel driver has no Linux counterpart. Its stand-in
// keeps the driver's request layout and moves each request over a Unix-domain
// socket (SOCK_SEQPACKET, one message each way) named after the device, in the
// folder MOVRANT_USB_DIR (default $XDG_RUNTIME_DIR/movrant): the device
// "\\.\CompuLABusb_0" is the socket "CompuLABusb_0". Opening the device is
// connecting; whoever listens there (a board emulator, or a bridge to a real
// board) plays the driver.
#include <array>
#include <cstdint>
#include <string>

namespace movrant::hw {

inline constexpr const char* kUsbDirVariable = "MOVRANT_USB_DIR";

// Request: the I/O control code (32 bits, little-endian), then the 4 input bytes.
inline constexpr std::size_t kUsbRequestSize = 8;
// Reply: 1 when the driver carried the request out, 0 when it refused it,
// then the 8 output bytes.
inline constexpr std::size_t kUsbReplySize = 9;

using UsbInput = std::array<std::uint8_t, 4>;
using UsbOutput = std::array<std::uint8_t, 8>;

// The folder the device sockets live in.
std::string UsbDeviceFolder();

// The socket of a kernel device name: the part after its last '\'.
std::string UsbSocketPath(const std::string& deviceName);

}  // namespace movrant::hw
