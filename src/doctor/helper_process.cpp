/*
 * Finds a helper program and runs it as a new process with standard input and error on /dev/null
 * and its output read through a pipe. Reading until end of file and waiting for the exit share one
 * deadline. A helper still running when the deadline passes is killed and reaped.
 */
#include "doctor/helper_process.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "hardware/usb/deadline.h"

extern char** environ;

namespace movrant::hw {
namespace {

// stat rules out directories, which can pass X_OK too; access checks execute permission for this
// process's real user.
bool IsExecutable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FolderOfThisProgram() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the returned length bounds the string; an empty
    // result makes FindHelper skip the installed location.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Frees the spawn attributes and file actions however the start ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

// The location beside the running program is tried before the build folder.
std::optional<std::string> FindHelper(const std::string& name) {
    if (const std::string folder = FolderOfThisProgram(); !folder.empty()) {
        const std::string installed = folder + "/" + MOVRANT_HELPERS_FROM_BINDIR + "/" + name;
        if (IsExecutable(installed)) return installed;
    }
#ifdef MOVRANT_HELPERS_IN_BUILD
    // Programs and tests run from the build folder, before anything is installed.
    if (const std::string built = std::string(MOVRANT_HELPERS_IN_BUILD) + "/" + name; IsExecutable(built)) return built;
#endif
    return std::nullopt;
}

HelperRun RunHelper(const std::string& program, const std::vector<std::string>& args, int timeoutMs) {
    HelperRun run;
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of other processes this program starts; the dup2 onto
    // standard output gives the child one without the flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    SpawnSetup setup;
    // Standard input and error on /dev/null, output into the pipe, nothing
    // else of this program's descriptors; signals as a fresh program has them.
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child keeps no descriptor above standard error, so it holds no other ends of this
    // program's pipes or sockets.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    // Empty mask and every signal at default, so a signal this process blocks or ignores is
    // neither blocked nor ignored in the helper.
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int started = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    // The parent's write end must go, or the pipe never reports end of file and reading would last
    // until the deadline.
    close(out[1]);
    if (started != 0) {
        close(out[0]);
        run.startError = started;
        return run;
    }

    const auto deadline = DeadlineIn(timeoutMs);
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, MsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // A poll that finds nothing before the deadline, or fails with anything but EINTR, counts
        // as a time-out.
        if (ready <= 0) {
            run.timedOut = true;
            break;
        }
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    // A helper that closed its output may still hang; the limit holds for
    // its end too.
    while (!run.timedOut) {
        const pid_t ended = waitpid(child, &run.waitStatus, WNOHANG);
        if (ended == child) return run;
        if (ended < 0 && errno != EINTR) return run;
        if (MsLeft(deadline) == 0) {
            run.timedOut = true;
        } else {
            usleep(1000);
        }
    }
    // Reached only on a time-out; the blocking waitpid reaps the killed child, so no zombie is
    // left and waitStatus shows SIGKILL.
    kill(child, SIGKILL);
    while (waitpid(child, &run.waitStatus, 0) < 0 && errno == EINTR) {
    }
    return run;
}

}  // namespace movrant::hw
