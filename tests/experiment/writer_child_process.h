/*
 * WriterChild forks and execs the program at MOVRANT_WRITER_CHILD with the given arguments, its
 * standard output on a pipe that the parent reads. ReadLine buffers what arrives and hands out one
 * line at a time until a deadline, Kill sends SIGKILL, and Wait reaps the child and returns its
 * wait status. The destructor kills and reaps a child not yet waited for and closes the pipe, and
 * copying is disabled so one object owns both.
 */
#pragma once
// experiment_writer_child as a real process: started with its output on a
// pipe, read line by line, killed with a real SIGKILL.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace movrant::test {

class WriterChild {
public:
    explicit WriterChild(const std::vector<std::string>& args) {
        int ends[2];
        // If pipe fails, pid_ and out_ stay -1 and no child is started.
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The child's stdout becomes the pipe's write end; both original descriptors are
            // closed so only fd 1 holds it.
            dup2(ends[1], 1);
            close(ends[0]);
            close(ends[1]);
            // argv[0] is the program path; const_cast only fits execv's signature, which does not
            // modify the strings.
            std::vector<char*> argv{const_cast<char*>(MOVRANT_WRITER_CHILD)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(MOVRANT_WRITER_CHILD, argv.data());
            // Reached only if execv failed; _exit skips the atexit handlers and stdio buffers
            // copied from the parent.
            _exit(127);
        }
        // The parent closes its write end so that read returns 0 once the child has exited.
        close(ends[1]);
        out_ = ends[0];
    }
    ~WriterChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) close(out_);
    }
    WriterChild(const WriterChild&) = delete;
    WriterChild& operator=(const WriterChild&) = delete;

    // The next line, or nothing at the end of the output or after `patience`.
    std::optional<std::string> ReadLine(std::chrono::seconds patience = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            // A complete line already in the buffer is returned before anything new is read; its
            // '\n' is dropped.
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // A partial line left at the deadline or at end of output stays in buffer_.
            if (left.count() <= 0) return std::nullopt;
            pollfd wait{out_, POLLIN, 0};
            // The remaining time is recomputed on each pass, so the whole call keeps to one
            // deadline.
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Kill does not reap; call Wait afterwards or leave it to the destructor.
    void Kill() { kill(pid_, SIGKILL); }

    // The wait status.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string buffer_;
};

}  // namespace movrant::test
