#pragma once
// GSL's default error handler aborts the whole program, window and all, on a
// singular matrix or a failed iteration. Every entry point of this folder
// calls this first; the functions' status codes are checked instead.

namespace movrant::analysis {

// Switches GSL's error handler off, once per process.
void UseGslStatusCodes();

}  // namespace movrant::analysis
