/*
 * Turns SIGINT and SIGTERM into an exit of the Qt event loop through a pipe. The handler only
 * writes one byte. A QSocketNotifier on the read end drains the pipe, sets received_ and calls
 * QCoreApplication::exit(0). The pipe and the previous handlers are file-level globals, and the
 * destructor puts those handlers back before it closes the pipe.
 */
#include "cli/quit_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace movrant::cli {
namespace {

int gPipe[2] = {-1, -1};
struct sigaction gOldInt {};
struct sigaction gOldTerm {};

void OnSignal(int) {
    const char byte = 1;
    // Nothing to do if the pipe is full: a byte is already waiting.
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    // Non-blocking, so the handler never waits on a full pipe and the drain loop stops once the
    // pipe is empty. If pipe2 fails, no handler is installed and notifier_ stays null, so the
    // destructor does nothing.
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        received_ = true;
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gOldInt);
    sigaction(SIGTERM, &action, &gOldTerm);
}

QuitOnSignals::~QuitOnSignals() {
    if (!notifier_) return;
    // The old handlers come back first, so no later signal writes into a descriptor that is about
    // to close.
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
    notifier_.reset();
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

}  // namespace movrant::cli
