#pragma once

#include <optional>

#include "app/common/Autoplay.h"
#include "app/run/PlayMoments.h"
#include "app/run/InputScript.h"
#include "app/run/RunOptions.h"
#include "app/run/ScriptPlayer.h"

namespace engine {
class Director;
class Window;
}

namespace app {

class ScreenshotPlan;

// The frames of a run, the same in a window and headless: script events are
// queued for the frame that reaches their time, autoplay looks at the
// screen, pictures are taken after the frame, and the time limit is the
// run's clock.
class RunLoop {
public:
    enum class End { Ended, Closed, Limit };

    // `seed` is the run's: autoplay draws its own numbers from it.
    RunLoop(engine::Director& director, const RunOptions& options, ScreenshotPlan& screenshots,
            std::optional<InputScript> script, long seed);

    // The virtual clock at the frame interval, as fast as it can or paced by
    // --speed; a run without --max-seconds stops at the headless default.
    End headless();
    // The real clock, the window's own events in between frames.
    End window(engine::Window& window);

private:
    void frame(double dt);
    bool overLimit() const;

    engine::Director& director_;
    const RunOptions& options_;
    ScreenshotPlan& screenshots_;
    std::optional<ScriptPlayer> script_;
    Autoplay autoplay_;
    std::optional<PlayMoments> moments_;
    double limit_ = 0;
};

} // namespace app
