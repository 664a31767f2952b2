#pragma once

#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace framework {

// What a perfect player would do next in an exercise: a tap, a drag from one
// point to another (design coordinates, the screen's) or one key. `window`
// is how long the answer stays open, in seconds (0: no hurry), so a player
// can answer in time where trials are short.
struct Answer {
    enum class Kind { Tap, Drag, Key };

    Kind kind = Kind::Tap;
    engine::Vec2 at;  // the tap, or where a drag starts
    engine::Vec2 to;  // where a drag ends
    engine::KeyCode key = engine::KeyCode::None;
    float window = 0;

    static Answer tap(engine::Vec2 p, float window = 0) { return {Kind::Tap, p, p, engine::KeyCode::None, window}; }
    static Answer drag(engine::Vec2 from, engine::Vec2 to, float window = 0)
    {
        return {Kind::Drag, from, to, engine::KeyCode::None, window};
    }
    static Answer press(engine::KeyCode k, float window = 0) { return {Kind::Key, {}, {}, k, window}; }

    bool operator==(const Answer& o) const
    {
        return kind == o.kind && at == o.at && to == o.to && key == o.key;
    }
};

} // namespace framework
