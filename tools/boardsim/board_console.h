#pragma once
// What the emulator programs (movrant-boardsim, movrant-avrboard) do around
// their board: run until Ctrl+C, "q" or a kill, take commands typed on
// standard input, and tell how to start the program against the board.
#include <functional>
#include <optional>
#include <string>

namespace movrant::boardsim {

// SIGINT and SIGTERM end ServeCommands. Started in the background of a shell,
// reading the terminal fails at once instead of stopping the board; it then
// runs until a signal.
void StopOnSignals();

// Hands each line typed on standard input to `obey` until it returns false
// (the user's "q") or a signal comes. When the input ends first (no
// keyboard), waits for a signal.
void ServeCommands(const std::function<bool(const std::string&)>& obey);

// `text` as a whole number, nothing when any of it is not one.
std::optional<int> WholeNumber(const std::string& text);

// The hint on how to start the program with `device` as COM<com>.
void PrintPortsHint(int com, const std::string& device);

}  // namespace movrant::boardsim
