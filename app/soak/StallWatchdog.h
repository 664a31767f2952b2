#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace app {

// Notices a run that hangs: a frame that does not return, so the virtual
// clock stands still however long one waits. A thread of its own looks at
// the frame count; when it has not moved for the stall time of real time it
// calls the handler (the soak prints where it hung and exits), since the
// stuck thread can never report it itself.
class StallWatchdog {
public:
    using Clock = std::function<double()>;  // seconds, any origin
    using Handler = std::function<void(double stalledSeconds, const std::string& where)>;

    // Without a clock, steady real time. Without a thread, check() is called
    // by whoever drives it (tests).
    StallWatchdog(double stallSeconds, Handler handler, Clock clock = {}, bool thread = true);
    ~StallWatchdog();
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    // From the running thread: a frame has returned.
    void frameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }
    // What is running, for the message.
    void setWhere(std::string where);

    // True (and the handler called, once) when no frame has returned for the
    // stall time.
    bool check();

private:
    double stallSeconds_;
    Handler handler_;
    Clock clock_;
    std::atomic<uint64_t> frames_{0};
    uint64_t seenFrames_ = 0;
    double seenAt_;
    bool fired_ = false;
    std::mutex mutex_;
    std::string where_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace app
