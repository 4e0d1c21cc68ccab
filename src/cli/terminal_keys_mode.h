#pragma once
// The terminal during a run: keys arrive without echo and without waiting for
// return. The terminal's settings come back on every way out: the end of the
// run, Ctrl-C and the other ending signals, Ctrl-Z (and "fg" resumes the run
// mode). Signals stay on, so Ctrl-C still ends the run.

namespace movrant::cli {

// Does nothing when standard input is no terminal.
class TerminalKeysMode {
public:
    TerminalKeysMode();
    ~TerminalKeysMode();
    TerminalKeysMode(const TerminalKeysMode&) = delete;
    TerminalKeysMode& operator=(const TerminalKeysMode&) = delete;
};

}  // namespace movrant::cli
