#pragma once

#include <functional>
#include <optional>

#include "runner/InputScript.h"
#include "runner/ScriptPlayer.h"

namespace engine {
class Director;
class Window;
}

namespace runner {

class ScreenshotPlan;

// The frames of a session run, the same in a window and headless: script
// events are queued for the frame that reaches their time, the caller's
// hooks run around the step, pictures are taken after the frame, and the
// time limit is the run's clock.
class RunLoop {
public:
    enum class End { Ended, Closed, Limit };
    using Hook = std::function<void(engine::Director&)>;

    // maxSeconds: the run's clock at which it stops (none: never in a window,
    // SessionOptions::kHeadlessDefaultSeconds headless). speed: a headless
    // run paced to that many times real time (none: as fast as it can).
    RunLoop(engine::Director& director, ScreenshotPlan& screenshots, std::optional<InputScript> script,
            std::optional<double> maxSeconds, std::optional<double> speed = std::nullopt);

    // Right before each step, once the frame's script events are queued.
    void setBeforeStep(Hook hook) { beforeStep_ = std::move(hook); }
    // After each frame and its pictures.
    void setAfterFrame(Hook hook) { afterFrame_ = std::move(hook); }

    // The virtual clock at the frame interval, as fast as it can or paced.
    End headless();
    // The real clock, the window's own events in between frames.
    End window(engine::Window& window);

private:
    void frame(double dt);
    bool overLimit() const;

    engine::Director& director_;
    ScreenshotPlan& screenshots_;
    std::optional<ScriptPlayer> script_;
    double limit_ = 0;
    std::optional<double> speed_;
    Hook beforeStep_;
    Hook afterFrame_;
};

} // namespace runner
