/*
 * Turns one SDL event into one TranslatedInput, whose kind stays None for anything the system does
 * not listen to. Keys and controller buttons are looked up in a table and filtered for repeats,
 * while left-button mouse and finger events both become touches in window pixels. translate()
 * keeps no state; translateSingle() runs it first and then filters the touches through owner_, so
 * one SdlInput has to see a window's events in the order they came.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

namespace engine {
namespace {

using Kind = TranslatedInput::Kind;

// Part of the lookup because the two code ranges overlap: SDLK_RETURN and
// SDL_CONTROLLER_BUTTON_DPAD_LEFT are both 13.
enum class Source { Keyboard, Controller };

// Every key and button the system listens to. Held movement keys repeat (a
// held arrow walks the focus, as a held remote key does; the exercises take
// at most one key per 0.1 s); answering, leaving and the window keys do not,
// so holding Enter cannot answer twice.
struct Binding {
    Source source;
    int code; // SDL_Keycode or SDL_GameControllerButton
    Kind kind;
    KeyCode key;
    bool repeats;
};

constexpr Binding kBindings[] = {
    // source             SDL code                           kind                     key                   repeats
    {Source::Keyboard,    SDLK_LEFT,                         Kind::Key,               KeyCode::Left,        true},
    {Source::Keyboard,    SDLK_RIGHT,                        Kind::Key,               KeyCode::Right,       true},
    {Source::Keyboard,    SDLK_UP,                           Kind::Key,               KeyCode::Up,          true},
    {Source::Keyboard,    SDLK_DOWN,                         Kind::Key,               KeyCode::Down,        true},
    {Source::Keyboard,    SDLK_RETURN,                       Kind::Key,               KeyCode::Enter,       false},
    {Source::Keyboard,    SDLK_KP_ENTER,                     Kind::Key,               KeyCode::DpadCenter,  false},
    {Source::Keyboard,    SDLK_ESCAPE,                       Kind::Key,               KeyCode::Back,        false},
    {Source::Keyboard,    SDLK_BACKSPACE,                    Kind::Key,               KeyCode::Back,        false},
    {Source::Keyboard,    SDLK_AC_BACK,                      Kind::Key,               KeyCode::Back,        false},
    {Source::Keyboard,    SDLK_F11,                          Kind::ToggleFullscreen,  KeyCode::None,        false},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,   Kind::Key,               KeyCode::DpadLeft,    true},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,  Kind::Key,               KeyCode::DpadRight,   true},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_DPAD_UP,     Kind::Key,               KeyCode::DpadUp,      true},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_DPAD_DOWN,   Kind::Key,               KeyCode::DpadDown,    true},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_A,           Kind::Key,               KeyCode::DpadCenter,  false},
    {Source::Controller,  SDL_CONTROLLER_BUTTON_B,           Kind::Key,               KeyCode::Back,        false},
};

// Null for a code without a row, which fromBinding() turns into no input.
const Binding* find(Source source, int code)
{
    for (const Binding& b : kBindings)
        if (b.source == source && b.code == code) return &b;
    return nullptr;
}

TranslatedInput fromBinding(const Binding* b, bool pressed, bool repeat)
{
    TranslatedInput in;
    // A held Enter thus gives one press, no repeats, and a release when it is let go; a held arrow
    // gives a further press for each repeat.
    if (!b || (repeat && !b->repeats)) return in;
    if (b->kind == Kind::ToggleFullscreen) {
        // One toggle per press.
        if (pressed && !repeat) in.kind = Kind::ToggleFullscreen;
        return in;
    }
    in.kind = b->kind;
    in.key = b->key;
    in.pressed = pressed;
    return in;
}

TranslatedInput touch(TouchPhase phase, float x, float y)
{
    TranslatedInput in;
    in.kind = Kind::Touch;
    in.phase = phase;
    in.pixel = {x, y};
    return in;
}

} // namespace

TranslatedInput SdlInput::translate(const SDL_Event& e, int windowW, int windowH)
{
    switch (e.type) {
    case SDL_QUIT: {
        TranslatedInput in;
        in.kind = Kind::Quit;
        return in;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return fromBinding(find(Source::Keyboard, e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL reports a held controller button once, so there is no repeat to pass on.
        return fromBinding(find(Source::Controller, e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, false);

    // SDL also replays touches as mouse events and the mouse as touches;
    // those copies are dropped so one press is one touch.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A right click leaves here as None and so cannot start or end the touch that the left
        // button holds.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
        return touch(e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                     static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEMOTION:
        // Motion without the left button held is hovering, which has no touch to move.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return {};
        return touch(TouchPhase::Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
        TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // For example, x 0.25 in a window 1280 wide becomes 320.
        return touch(phase, e.tfinger.x * static_cast<float>(windowW), e.tfinger.y * static_cast<float>(windowH));
    }
    default:
        return {};
    }
}

// Mouse events share one fixed Owner, so press, move and lift compare equal. A finger is known by
// device and id together, so equal ids on two touch devices stay apart.
std::optional<SdlInput::Owner> SdlInput::pointerOf(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return Owner{true, 0, 0};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return Owner{false, e.tfinger.touchId, e.tfinger.fingerId};
    default:
        return std::nullopt;
    }
}

TranslatedInput SdlInput::translateSingle(const SDL_Event& e, int windowW, int windowH)
{
    // Translating first means that dropped events, such as a right click or SDL's mouse copy of a
    // touch, cannot claim the touch.
    TranslatedInput in = translate(e, windowW, windowH);
    if (in.kind != Kind::Touch) return in;
    std::optional<Owner> pointer = pointerOf(e);
    if (in.phase == TouchPhase::Began) {
        // The owner pressing again (its lift was lost) starts afresh.
        if (owner_ && owner_ != pointer) return {};
        owner_ = pointer;
        return in;
    }
    // While the first finger is down, a second finger's press, moves and lift end up dropped. If
    // the first lifts while the second stays down, the second's later moves are dropped too, since
    // ownership is taken only by a press.
    if (!owner_ || owner_ != pointer) return {};
    // The end of the touch is still returned; clearing the owner lets the next press, by mouse or
    // finger, take over.
    if (in.phase == TouchPhase::Ended) owner_.reset();
    return in;
}

} // namespace engine
