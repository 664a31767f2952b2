#pragma once

#include <cstddef>

#include "runner/InputScript.h"

namespace engine {
class Director;
}

namespace runner {

// Feeds a script's events to the director as the run's clock reaches them.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Queues every event due by `until` (the clock at the end of the coming
    // frame), so an event at T is delivered in the first frame that reaches T.
    void queueDue(engine::Director& director, double until);
    bool finished() const { return next_ >= script_.events().size(); }

private:
    InputScript script_;
    size_t next_ = 0;
};

} // namespace runner
