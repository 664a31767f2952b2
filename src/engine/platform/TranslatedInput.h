#pragma once

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace engine {

// One window-system event in the engine's terms. A touch is in window
// pixels with the origin at the top left; the window turns it into design
// coordinates.
struct TranslatedInput {
    enum class Kind { None, Touch, Key, ToggleFullscreen, Quit };

    Kind kind = Kind::None;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pixel;
    KeyCode key = KeyCode::None;
    bool pressed = false;
};

} // namespace engine
