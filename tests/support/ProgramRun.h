#pragma once

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace app_testing {

struct ProgramResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out, err;
};

// A program (the velkora binary unless named) as a child process with extra
// environment entries ("NAME=value"); its output is collected until it ends.
// `unprivileged` runs it as the user nobody when the tests run as root, so
// file modes are enforced on it.
class ProgramRun {
public:
#ifdef VELKORA_BINARY
    ProgramRun(const std::vector<std::string>& args, const std::vector<std::string>& env, bool unprivileged = false)
        : ProgramRun(VELKORA_BINARY, args, env, unprivileged)
    {
    }
#endif

    ProgramRun(std::string binary, const std::vector<std::string>& args, const std::vector<std::string>& env,
               bool unprivileged = false)
    {
        int outPipe[2], errPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(outPipe[1], 1);
            dup2(errPipe[1], 2);
            close(outPipe[0]);
            close(errPipe[0]);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            if (unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
            std::vector<char*> argv;
            argv.push_back(binary.data());
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(outPipe[1]);
        close(errPipe[1]);
        out_ = outPipe[0];
        err_ = errPipe[0];
    }
    ~ProgramRun()
    {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    pid_t pid() const { return pid_; }

    // Reads all output and waits for the end.
    ProgramResult wait()
    {
        ProgramResult r;
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int open = 2;
        char buffer[4096];
        while (open > 0 && poll(fds, 2, -1) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
                ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (i == 0 ? r.out : r.err).append(buffer, static_cast<size_t>(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

private:
    static constexpr unsigned kNobody = 65534;
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool waited_ = false;
};

} // namespace app_testing
