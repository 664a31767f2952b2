/*
 * Watches a frame counter and calls a handler once when it has stood still too long. The running
 * thread only bumps the counter and sets where_; check(), on the watchdog's own thread or called
 * by hand, compares the counter with the last one seen.
 */
#include "app/soak/StallWatchdog.h"

#include <chrono>

namespace app {
namespace {
constexpr auto kLookEvery = std::chrono::milliseconds(250);
} // namespace

StallWatchdog::StallWatchdog(double stallSeconds, Handler handler, Clock clock, bool thread)
    : stallSeconds_(stallSeconds), handler_(std::move(handler)), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    // Set before the thread starts, because check() reads it; the first stall is measured from
    // construction.
    seenAt_ = clock_();
    if (!thread) return;
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, kLookEvery);
            if (stopping_) break;
            // check() locks mutex_ itself when it fires, so calling it with the lock held would
            // deadlock.
            lock.unlock();
            check();
            lock.lock();
        }
    });
}

StallWatchdog::~StallWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StallWatchdog::setWhere(std::string where)
{
    std::lock_guard lock(mutex_);
    where_ = std::move(where);
}

bool StallWatchdog::check()
{
    const uint64_t frames = frames_.load(std::memory_order_relaxed);
    const double now = clock_();
    if (frames != seenFrames_) {
        seenFrames_ = frames;
        seenAt_ = now;
        return false;
    }
    // With a stall time of 30 and the last movement seen at 100, 129.9 is still quiet and 130
    // fires.
    if (now - seenAt_ < stallSeconds_) return false;
    if (!fired_) {
        fired_ = true;
        std::string where;
        {
            // Copied under the lock so that the handler runs without it.
            std::lock_guard lock(mutex_);
            where = where_;
        }
        handler_(now - seenAt_, where);
    }
    return true;
}

} // namespace app
