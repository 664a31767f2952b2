#include "runner/ScriptPlayer.h"

#include "engine/Director.h"

namespace runner {
namespace {
// The clock adds up single-precision frames; a script time written as 2.0
// must not slip to the frame after 1.99999.
constexpr double kSlack = 1e-4;
} // namespace

void ScriptPlayer::queueDue(engine::Director& director, double until)
{
    using Kind = InputScript::Kind;
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= until + kSlack) {
        const InputScript::Event& e = events[next_++];
        switch (e.kind) {
        case Kind::Tap: director.queueTap(e.point); break;
        case Kind::Down: director.queueTouch(engine::TouchPhase::Began, e.point); break;
        case Kind::Move: director.queueTouch(engine::TouchPhase::Moved, e.point); break;
        case Kind::Up: director.queueTouch(engine::TouchPhase::Ended, e.point); break;
        case Kind::Key:
            director.queueKey(static_cast<engine::KeyCode>(e.key), true);
            director.queueKey(static_cast<engine::KeyCode>(e.key), false);
            break;
        }
    }
}

} // namespace runner
