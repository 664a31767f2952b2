#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// A program run in a process of its own, its output going nowhere (a
// program found on PATH when the name has no slash). Killed and reaped if
// still running when this goes.
class ChildProcess {
public:
    // `keepFd`, when not -1, stays open in the child (for a program that
    // writes an answer to it).
    ChildProcess(const std::string& program, const std::vector<std::string>& args, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs it to its end: the exit status (-1 after a signal), `seconds` the real time it took.
    static int run(const std::string& program, const std::vector<std::string>& args, double& seconds);

    bool started() const { return pid_ > 0; }
    // User and system time so far while it runs; -1 when unknown.
    double cpuSeconds() const;
    // Waits for the end: the exit status, -1 after a signal.
    int wait();
    void stop();
    // After wait(): the real time from the start, the peak resident size.
    double seconds() const { return seconds_; }
    double peakResidentKb() const { return peakKb_; }

private:
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point started_;
    double seconds_ = 0;
    double peakKb_ = 0;
    int status_ = -1;
};

} // namespace bench
