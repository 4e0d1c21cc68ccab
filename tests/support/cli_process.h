#pragma once
// movrant-cli as a separate process: arguments, environment and standard
// input in, exit status and both output streams out. A call that hangs is
// killed after a deadline and shows as status 128 + SIGALRM instead of
// hanging the test.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace movrant::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// One call of the command line.
struct CliCall {
    std::vector<std::string> args;
    // Set in the child (an empty value sets it empty).
    std::map<std::string, std::string> env;
    // Standard input; empty reads as an immediate end of input.
    std::string input;
    // Standard output is a pipe whose reading end is closed before the command
    // starts, so its first write meets EPIPE; `out` then stays empty.
    bool closedStdout = false;
    // Standard output is this device instead (e.g. "/dev/full"); `out` then stays empty.
    std::string stdoutDevice;
    // Standard output is no open descriptor at all when the command starts.
    bool stdoutNotOpen = false;
    unsigned deadlineSeconds = 30;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the forked child, its streams in place: the environment and the
// deadline of `call`, then `cli` with its arguments.
[[noreturn]] inline void ExecCli(const std::string& cli, const CliCall& call) {
    for (const auto& [name, value] : call.env) setenv(name.c_str(), value.c_str(), 1);
    alarm(call.deadlineSeconds);
    std::vector<char*> argv{const_cast<char*>(cli.c_str())};
    for (const std::string& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(cli.c_str(), argv.data());
    _exit(127);
}

// Runs `cli` as `call` says. Input and output go through files in `scratch`,
// which must exist.
inline CliResult RunCli(const std::string& cli, const CliCall& call, const std::filesystem::path& scratch) {
    const std::filesystem::path in = scratch / "cli_stdin", out = scratch / "cli_stdout", err = scratch / "cli_stderr";
    std::ofstream(in, std::ios::binary) << call.input;
    int pipeEnds[2] = {-1, -1};
    if (call.closedStdout && pipe(pipeEnds) != 0) return {-1, "", "pipe() failed before the command ran"};
    const pid_t child = fork();
    if (child == 0) {
        const int fin = open(in.c_str(), O_RDONLY);
        const int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (call.closedStdout) {
            close(pipeEnds[0]);
            dup2(pipeEnds[1], 1);
        } else if (!call.stdoutDevice.empty()) {
            dup2(open(call.stdoutDevice.c_str(), O_WRONLY), 1);
        } else if (call.stdoutNotOpen) {
            close(1);
        } else {
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        }
        dup2(fin, 0);
        dup2(ferr, 2);
        ExecCli(cli, call);
    }
    if (call.closedStdout) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    CliResult result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (!call.closedStdout && call.stdoutDevice.empty() && !call.stdoutNotOpen) result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}

// Runs `cli` with `args`; `env` entries are set (an empty value sets it empty).
inline CliResult RunCli(const std::string& cli, const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env, const std::filesystem::path& scratch,
                        unsigned deadlineSeconds = 30) {
    CliCall call;
    call.args = args;
    call.env = env;
    call.deadlineSeconds = deadlineSeconds;
    return RunCli(cli, call, scratch);
}

// movrant-cli started in the background, for a test that reads its lines as
// they come or signals it mid-run: standard output on a pipe whose reading
// end is `out` (the test closes it), standard error in the file `err`. The
// deadline kills it as RunCli's does.
struct RunningCli {
    pid_t pid = -1;
    int out = -1;
};

inline RunningCli StartCli(const std::string& cli, const CliCall& call, const std::filesystem::path& err) {
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        ExecCli(cli, call);
    }
    close(pipeEnds[1]);
    return {child, pipeEnds[0]};
}

}  // namespace movrant::test
