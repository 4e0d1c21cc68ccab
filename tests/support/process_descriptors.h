#pragma once
// A program started as a separate process with some of its standard
// descriptors closed, and where its descriptors lead while it runs, read
// from /proc as an administrator would look.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace movrant::test {

// Starts `program` with `args` and `env` added to the environment, the
// descriptors in `closed` closed and the others as the test has them. Killed
// by SIGALRM after `deadlineSeconds` should the test forget it.
inline pid_t StartWithClosedDescriptors(const std::string& program, const std::vector<std::string>& args,
                                        const std::map<std::string, std::string>& env,
                                        std::initializer_list<int> closed, unsigned deadlineSeconds = 60) {
    const pid_t child = fork();
    if (child == 0) {
        for (const int fd : closed) close(fd);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        alarm(deadlineSeconds);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// Where descriptor `fd` of process `pid` leads ("/dev/null",
// "anon_inode:[eventfd]", a file's path); empty when it is not open.
inline std::string DescriptorTarget(pid_t pid, int fd) {
    std::error_code error;
    const std::filesystem::path link =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
    return error ? std::string() : link.string();
}

// The descriptors process `pid` holds open, from /proc.
inline std::vector<int> OpenDescriptors(pid_t pid) {
    std::vector<int> fds;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        fds.push_back(std::stoi(entry.path().filename().string()));
    }
    return fds;
}

// Polls `ready` every 20 ms for up to `timeout`; true once it holds.
inline bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Ends the process with SIGTERM and returns its exit status (128 + signal
// when a signal ended it).
inline int Terminate(pid_t pid) {
    kill(pid, SIGTERM);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

}  // namespace movrant::test
