#pragma once
// The program clock of "Uhr Start", "Uhr Stop" and "Zeit", on the hardware
// layer's millisecond counter.
namespace movrant {

void StartProgramClock();
void StopProgramClock();

// Seconds since "Uhr Start" while the clock runs, otherwise the value taken at
// the last "Uhr Stop".
double ProgramClockSeconds();

}  // namespace movrant
