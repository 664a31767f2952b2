#pragma once

namespace engine {

// The system's key codes. Remotes and keyboards both end up here; any other
// key arrives as its own number.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    DpadLeft = 159,
    DpadRight = 160,
    DpadUp = 161,
    DpadDown = 162,
    DpadCenter = 163,
    Enter = 164,
};

} // namespace engine
