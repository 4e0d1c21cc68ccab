#pragma once
// movrant-cli as a separate process: arguments and environment in, exit
// status and both output streams out. A call that hangs is killed after a
// deadline and shows as status 128 + SIGALRM instead of hanging the test.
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

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `cli` with `args`; `env` entries are set (an empty value sets it empty).
// Output goes through files in `scratch`, which must exist.
inline CliResult RunCli(const std::string& cli, const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env, const std::filesystem::path& scratch,
                        unsigned deadlineSeconds = 30) {
    const std::filesystem::path out = scratch / "cli_stdout", err = scratch / "cli_stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int fin = open("/dev/null", O_RDONLY);
        const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int ferr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fin, 0);
        dup2(fout, 1);
        dup2(ferr, 2);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        alarm(deadlineSeconds);
        std::vector<char*> argv{const_cast<char*>(cli.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(cli.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    CliResult result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}

}  // namespace movrant::test
