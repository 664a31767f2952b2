#include "app/run/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/run/ScreenshotPlan.h"
#include "engine/Director.h"
#include "engine/platform/Window.h"

namespace app {

RunLoop::RunLoop(engine::Director& director, const RunOptions& options, ScreenshotPlan& screenshots,
                 std::optional<InputScript> script, long seed)
    : director_(director), options_(options), screenshots_(screenshots), autoplay_(options.autoplaySkill, seed),
      limit_(options.maxSeconds.value_or(0))
{
    if (script) script_.emplace(std::move(*script));
    if (!options.playScreenshots.empty()) moments_.emplace(options.playScreenshots);
}

bool RunLoop::overLimit() const
{
    return !director_.isEnded() && limit_ > 0 && director_.getTotalTime() >= limit_;
}

void RunLoop::frame(double dt)
{
    const double until = director_.getTotalTime() + dt;
    if (script_) script_->queueDue(director_, until);
    if (options_.autoplay) autoplay_.beforeFrame(director_);
    director_.step(static_cast<float>(dt));
    screenshots_.takeDue(director_);
    if (moments_) moments_->afterFrame(director_, autoplay_, screenshots_);
}

RunLoop::End RunLoop::headless()
{
    if (limit_ == 0) limit_ = RunOptions::kHeadlessDefaultSeconds;
    const double dt = director_.getAnimationInterval();
    const auto start = std::chrono::steady_clock::now();
    while (!director_.isEnded()) {
        frame(dt);
        if (options_.speed) {
            auto due = start + std::chrono::duration<double>(director_.getTotalTime() / *options_.speed);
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

} // namespace app
