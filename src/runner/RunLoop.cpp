/*
 * Drives a director frame by frame until it ends, its window is closed or the time limit is
 * reached. Windowed and headless runs share one frame method, so script events, hooks and pictures
 * keep the same order in both. They differ in the source of dt: the window passes its own, a
 * headless run uses the fixed frame interval. The limit is held against the director's clock, not
 * the wall clock.
 */
#include "runner/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Director.h"
#include "engine/platform/Window.h"
#include "runner/ScreenshotPlan.h"
#include "runner/SessionOptions.h"

namespace runner {

RunLoop::RunLoop(engine::Director& director, ScreenshotPlan& screenshots, std::optional<InputScript> script,
                 std::optional<double> maxSeconds, std::optional<double> speed)
    : director_(director), screenshots_(screenshots), limit_(maxSeconds.value_or(0)), speed_(speed)
{
    if (script) script_.emplace(std::move(*script));
}

bool RunLoop::overLimit() const
{
    // A limit of 0 means none. A session that ends in the very frame that reaches the limit counts
    // as ended.
    return !director_.isEnded() && limit_ > 0 && director_.getTotalTime() >= limit_;
}

void RunLoop::frame(double dt)
{
    // The clock as it will stand after this step; events must be queued before the step to be part
    // of it.
    const double until = director_.getTotalTime() + dt;
    if (script_) script_->queueDue(director_, until);
    if (beforeStep_) beforeStep_(director_);
    director_.step(static_cast<float>(dt));
    screenshots_.takeDue(director_);
    if (afterFrame_) afterFrame_(director_);
}

RunLoop::End RunLoop::headless()
{
    if (limit_ == 0) limit_ = SessionOptions::kHeadlessDefaultSeconds;
    const double dt = director_.getAnimationInterval();
    const auto start = std::chrono::steady_clock::now();
    while (!director_.isEnded()) {
        frame(dt);
        if (speed_) {
            // Reckoned from the start, not from the last frame, so sleep errors don't add up: at
            // speed 2, clock 10 s is due 5 s after the start. A late frame doesn't sleep.
            auto due = start + std::chrono::duration<double>(director_.getTotalTime() / *speed_);
            std::this_thread::sleep_until(std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
        }
        if (overLimit()) return End::Limit;
    }
    return End::Ended;
}

RunLoop::End RunLoop::window(engine::Window& window)
{
    bool limited = false;
    window.run([&](double dt) {
        frame(dt);
        limited = overLimit();
        return !limited;
    });
    if (window.wasClosed()) return End::Closed;
    return limited ? End::Limit : End::Ended;
}

} // namespace runner
