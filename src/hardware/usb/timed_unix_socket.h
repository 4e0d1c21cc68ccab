#pragma once
// A connection to a USB driver stand-in's Unix socket that can never hang:
// a listener that no longer accepts (a stopped emulator, a hung bridge)
// fills its queue, and a plain connect() would then wait for room for good.
#include <string>

namespace movrant::hw {

// Connects a SOCK_SEQPACKET socket to `path` within `timeoutMs` and gives
// every later send and receive on it the same limit. The open descriptor,
// or -1 with errno set: ETIMEDOUT when the connect ran out of time (a send or
// receive that runs out later fails with EAGAIN instead).
int ConnectUnixSocket(const std::string& path, int timeoutMs);

}  // namespace movrant::hw
