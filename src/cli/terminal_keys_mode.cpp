#include "cli/terminal_keys_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <initializer_list>

namespace movrant::cli {
namespace {

// Saved settings for the signal handlers, which may only use plain data.
termios gSavedTerminal{};
termios gRunTerminal{};
volatile sig_atomic_t gTerminalChanged = 0;

void RestoreTerminal() {
    if (gTerminalChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
}

// Ends the process the way the signal would, with the terminal restored.
void OnTerminatingSignal(int sig) {
    RestoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z: a stopped run leaves the shell a normal terminal; "fg" resumes raw.
void OnStop(int) {
    RestoreTerminal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
}

void OnContinue(int) {
    if (gTerminalChanged) tcsetattr(STDIN_FILENO, TCSANOW, &gRunTerminal);
    signal(SIGTSTP, OnStop);
}

void Handle(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

}  // namespace

TerminalKeysMode::TerminalKeysMode() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0) return;
    gRunTerminal = gSavedTerminal;
    gRunTerminal.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    gRunTerminal.c_cc[VMIN] = 0;
    gRunTerminal.c_cc[VTIME] = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) Handle(sig, OnTerminatingSignal);
    Handle(SIGTSTP, OnStop);
    Handle(SIGCONT, OnContinue);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &gRunTerminal) == 0) gTerminalChanged = 1;
}

TerminalKeysMode::~TerminalKeysMode() {
    RestoreTerminal();
    gTerminalChanged = 0;
}

}  // namespace movrant::cli
