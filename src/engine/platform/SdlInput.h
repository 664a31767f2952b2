#pragma once

#include <SDL_events.h>

#include <optional>

#include "engine/platform/TranslatedInput.h"

namespace engine {

// SDL events to the single touch, the system's key codes and the window's
// own requests. Only the keys the system knows are passed on.
class SdlInput {
public:
    // Finger positions arrive normalised; the window size (in the same units
    // as mouse positions) scales them to pixels.
    static TranslatedInput translate(const SDL_Event& event, int windowW, int windowH);

    // As translate(), but keeps to one touch at a time: the mouse or the
    // first finger down owns the touch until it lifts, and any other
    // pointer's events are dropped (the engine knows a single touch only).
    TranslatedInput translateSingle(const SDL_Event& event, int windowW, int windowH);

private:
    // Which pointer owns the touch: a finger id, or the mouse.
    struct Owner {
        bool mouse;
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator==(const Owner&) const = default;
    };
    static std::optional<Owner> pointerOf(const SDL_Event& event);

    std::optional<Owner> owner_;
};

} // namespace engine
