#pragma once

#include <optional>

#include "app/common/Autoplay.h"
#include "app/run/PlayMoments.h"
#include "app/run/RunOptions.h"
#include "runner/FrameLoop.h"

namespace engine {
class Director;
class Window;
}

namespace runner {
class ScreenshotPlan;
}

namespace app {

// The frames of a velkora run: the frames of any session run, with
// autoplay looking at the screen before each step and the moments of play
// pictured after each frame.
class RunLoop {
public:
    using End = runner::FrameLoop::End;

    // `seed` is the run's: autoplay draws its own numbers from it.
    RunLoop(engine::Director& director, const RunOptions& options, runner::ScreenshotPlan& screenshots,
            std::optional<runner::InputScript> script, long seed);
    // The hooks hold this loop.
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The virtual clock at the frame interval, as fast as it can or paced by
    // --speed; a run without --max-seconds stops at the headless default.
    End headless() { return frames_.headless(); }
    // The real clock, the window's own events in between frames.
    End window(engine::Window& window) { return frames_.window(window); }

private:
    Autoplay autoplay_;
    std::optional<PlayMoments> moments_;
    runner::FrameLoop frames_;
};

} // namespace app
