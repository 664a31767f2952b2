/*
 * Wires the optional autoplay and the optional pictures of play into the frame loop as hooks,
 * once, at construction.
 */
#include "app/run/RunLoop.h"

namespace app {

RunLoop::RunLoop(engine::Director& director, const RunOptions& options, runner::ScreenshotPlan& screenshots,
                 std::optional<runner::InputScript> script, long seed)
    : autoplay_(options.autoplaySkill, seed),
      frames_(director, screenshots, std::move(script), options.maxSeconds, options.speed)
{
    if (options.autoplay) frames_.setBeforeStep([this](engine::Director& d) { autoplay_.beforeFrame(d); });
    // Without a folder moments_ stays empty and no after-frame hook is set, so the hook can
    // dereference it untested.
    if (!options.playScreenshots.empty()) {
        moments_.emplace(options.playScreenshots);
        frames_.setAfterFrame(
            [this, &screenshots](engine::Director& d) { moments_->afterFrame(d, autoplay_, screenshots); });
    }
}

} // namespace app
