/*
 * Starts a program by fork and exec, then measures its running time, processor time and peak
 * memory. pid_ is positive only while a child still has to be reaped: wait() collects it, stores
 * the figures and sets pid_ to -1, and stop() sends SIGTERM before doing the same. A repeated call
 * therefore never signals or waits for an old process number.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace bench {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, int keepFd)
    : started_(std::chrono::steady_clock::now())
{
    pid_ = fork();
    // The parent leaves here, also when fork fails with -1; the rest runs in the child.
    if (pid_ != 0) return;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    // Reached only if execvp fails; _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
}

ChildProcess::~ChildProcess() { stop(); }

int ChildProcess::run(const std::string& program, const std::vector<std::string>& args, double& seconds)
{
    ChildProcess child(program, args);
    const int status = child.wait();
    seconds = child.seconds();
    return status;
}

double ChildProcess::cpuSeconds() const
{
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: the fields count from its closing bracket.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // The text resumes two characters past the bracket, at field 3, so the count starts there and
    // meets user time at 14 and system time at 15. At 100 ticks a second, 250 and 50 ticks give 3
    // seconds.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ChildProcess::wait()
{
    if (pid_ <= 0) return status_;
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        peakKb_ = static_cast<double>(usage.ru_maxrss);
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    pid_ = -1;
    return status_;
}

void ChildProcess::stop()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    wait();
}

} // namespace bench
