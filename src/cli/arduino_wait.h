#pragma once
// The "Teste jetzt: " box of the Arduino probe, on the command line: nobody
// closes it, so the CLI waits instead. A real Uno restarts when its port
// opens and needs about two seconds before it answers; emulated boards need
// no wait, and tests set it to 0.
#include <string>
#include <vector>

namespace movrant::cli {

// Takes "--arduino-wait MS" or "--arduino-wait=MS" out of `args` (anywhere
// after the command name, since every command that searches takes it) and
// keeps MS for WaitForArduino. False, with a German message on standard
// error, for a missing or bad value.
bool TakeArduinoWaitOption(std::vector<std::string>& args);

// Waits the time set (2 seconds unless the option changed it).
void WaitForArduino();
int ArduinoWaitMs();

}  // namespace movrant::cli
