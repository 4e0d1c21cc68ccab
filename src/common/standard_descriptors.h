#pragma once
// Standard input, output and error that a caller left closed ("prog >&- 2>&-",
// a daemon's child) would be handed to the next file the program opens: an
// event descriptor or a serial lock file would then receive what the program
// prints. Both programs call this first thing in main().

namespace movrant {

// Puts /dev/null on each of descriptors 0 to 2 that is closed. It is opened
// against the stream's direction (write-only for input, read-only for the
// outputs), so reading and writing there still fail as on a closed
// descriptor, and a command can still tell that its output went nowhere.
void HoldClosedStandardDescriptors();

}  // namespace movrant
