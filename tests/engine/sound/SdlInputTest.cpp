/*
 * Feeds hand-built SDL events to SdlInput, with no window and without starting SDL, and checks the
 * TranslatedInput that comes back. Two table tests call the static translate(), which judges each
 * event by itself. The last test sends a sequence through translateSingle() on one object, which
 * remembers the pointer that is down, so there the order of the rows matters. The builder
 * functions zero the event and fill in only the fields the cases depend on.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/SdlInput.h"

using namespace engine;
using Kind = TranslatedInput::Kind;

namespace {

// The window size passed with each event. Finger positions are scaled by it, while mouse positions
// are already in pixels.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr Uint32 kPadDown = SDL_CONTROLLERBUTTONDOWN;
constexpr Uint32 kPadUp = SDL_CONTROLLERBUTTONUP;
constexpr Uint32 kMouseDown = SDL_MOUSEBUTTONDOWN;
constexpr Uint32 kMouseUp = SDL_MOUSEBUTTONUP;

// The state field stays zero, which is SDL_RELEASED, even for a key-down. The pressed flag
// expected in the cases can therefore come only from the event type.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event pad(Uint32 type, SDL_GameControllerButton button)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID in which. The
// default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Here state is a mask of the buttons held during the move, so it takes SDL_BUTTON_LMASK and not
// SDL_BUTTON_LEFT.
SDL_Event mouseMotion(Uint32 state, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports them. A finger is identified by
// device and id together, since two devices can use the same id.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event plain(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

// One event and the whole answer expected for it. Rows that aren't keys expect KeyCode::None and
// false, and these are checked as well.
struct KeyCase {
    const char* what;
    SDL_Event event;
    Kind kind;
    KeyCode key;
    bool pressed;
};

TEST(SdlInput, KeysAndButtonsMapToTheSystemCodes)
{
    // Held keys differ: a repeated arrow comes through as another press, while repeats of return,
    // escape and F11 are dropped. F11 toggles on its press only, so its release gives nothing.
    // Keypad enter shares DpadCenter with the pad's A button, while the main return key has a code
    // of its own, Enter.
    const KeyCase cases[] = {
        {"left arrow", key(SDL_KEYDOWN, SDLK_LEFT), Kind::Key, KeyCode::Left, true},
        {"right arrow", key(SDL_KEYDOWN, SDLK_RIGHT), Kind::Key, KeyCode::Right, true},
        {"up arrow", key(SDL_KEYDOWN, SDLK_UP), Kind::Key, KeyCode::Up, true},
        {"down arrow", key(SDL_KEYDOWN, SDLK_DOWN), Kind::Key, KeyCode::Down, true},
        {"down arrow released", key(SDL_KEYUP, SDLK_DOWN), Kind::Key, KeyCode::Down, false},
        {"return", key(SDL_KEYDOWN, SDLK_RETURN), Kind::Key, KeyCode::Enter, true},
        {"keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER), Kind::Key, KeyCode::DpadCenter, true},
        {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), Kind::Key, KeyCode::Back, true},
        {"backspace", key(SDL_KEYDOWN, SDLK_BACKSPACE), Kind::Key, KeyCode::Back, true},
        {"android back", key(SDL_KEYDOWN, SDLK_AC_BACK), Kind::Key, KeyCode::Back, true},
        {"escape released", key(SDL_KEYUP, SDLK_ESCAPE), Kind::Key, KeyCode::Back, false},
        {"f11", key(SDL_KEYDOWN, SDLK_F11), Kind::ToggleFullscreen, KeyCode::None, false},
        {"f11 released", key(SDL_KEYUP, SDLK_F11), Kind::None, KeyCode::None, false},
        {"f11 held", key(SDL_KEYDOWN, SDLK_F11, true), Kind::None, KeyCode::None, false},
        {"held arrow repeats", key(SDL_KEYDOWN, SDLK_LEFT, true), Kind::Key, KeyCode::Left, true},
        {"held return does not", key(SDL_KEYDOWN, SDLK_RETURN, true), Kind::None, KeyCode::None, false},
        {"held escape does not", key(SDL_KEYDOWN, SDLK_ESCAPE, true), Kind::None, KeyCode::None, false},
        {"a letter", key(SDL_KEYDOWN, SDLK_a), Kind::None, KeyCode::None, false},
        {"tab", key(SDL_KEYDOWN, SDLK_TAB), Kind::None, KeyCode::None, false},
        {"pad left", pad(kPadDown, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Kind::Key, KeyCode::DpadLeft, true},
        {"pad right", pad(kPadDown, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Kind::Key, KeyCode::DpadRight, true},
        {"pad up", pad(kPadDown, SDL_CONTROLLER_BUTTON_DPAD_UP), Kind::Key, KeyCode::DpadUp, true},
        {"pad down", pad(kPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN), Kind::Key, KeyCode::DpadDown, true},
        {"pad a", pad(kPadDown, SDL_CONTROLLER_BUTTON_A), Kind::Key, KeyCode::DpadCenter, true},
        {"pad a released", pad(kPadUp, SDL_CONTROLLER_BUTTON_A), Kind::Key, KeyCode::DpadCenter, false},
        {"pad b", pad(kPadDown, SDL_CONTROLLER_BUTTON_B), Kind::Key, KeyCode::Back, true},
        {"pad x", pad(kPadDown, SDL_CONTROLLER_BUTTON_X), Kind::None, KeyCode::None, false},
        {"quit", plain(SDL_QUIT), Kind::Quit, KeyCode::None, false},
        {"window event", plain(SDL_WINDOWEVENT), Kind::None, KeyCode::None, false},
    };
    for (const KeyCase& c : cases) {
        TranslatedInput in = SdlInput::translate(c.event, kWidth, kHeight);
        // All three fields are compared for each row, so an ignored event must also leave key and
        // pressed at their empty values.
        EXPECT_EQ(in.kind, c.kind) << c.what;
        EXPECT_EQ(in.key, c.key) << c.what;
        EXPECT_EQ(in.pressed, c.pressed) << c.what;
    }
}

// One pointer event and the touch expected from it. In rows of Kind::None the phase and pixel are
// only fillers and aren't compared.
struct TouchCase {
    const char* what;
    SDL_Event event;
    Kind kind;
    TouchPhase phase;
    Vec2 pixel;
};

TEST(SdlInput, MouseAndFingersAreTheSingleTouchInWindowPixels)
{
    // Fingers are scaled by the window size: (0.5, 0.25) of 800 x 600 gives (400, 150). The far
    // edge isn't clamped, so x = 1.0 gives 800, one past the last pixel column, 799. The copies
    // SDL makes of a touch as a mouse, and of the mouse as a touch, are dropped; otherwise one
    // press would arrive twice.
    const TouchCase cases[] = {
        {"left down", mouseButton(kMouseDown, SDL_BUTTON_LEFT, 10, 20), Kind::Touch, TouchPhase::Began, {10, 20}},
        {"left up", mouseButton(kMouseUp, SDL_BUTTON_LEFT, 799, 599), Kind::Touch, TouchPhase::Ended, {799, 599}},
        {"drag", mouseMotion(SDL_BUTTON_LMASK, 30, 40), Kind::Touch, TouchPhase::Moved, {30, 40}},
        {"hover", mouseMotion(0, 30, 40), Kind::None, TouchPhase::Began, {}},
        {"right-button drag", mouseMotion(SDL_BUTTON_RMASK, 30, 40), Kind::None, TouchPhase::Began, {}},
        {"right down", mouseButton(kMouseDown, SDL_BUTTON_RIGHT, 10, 20), Kind::None, TouchPhase::Began, {}},
        {"mouse copy of a touch", mouseButton(kMouseDown, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID),
         Kind::None, TouchPhase::Began, {}},
        {"mouse copy of a drag", mouseMotion(SDL_BUTTON_LMASK, 10, 20, SDL_TOUCH_MOUSEID), Kind::None,
         TouchPhase::Began, {}},
        {"finger down", finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), Kind::Touch, TouchPhase::Began, {400, 150}},
        {"finger moves", finger(SDL_FINGERMOTION, 3, 0.0f, 1.0f), Kind::Touch, TouchPhase::Moved, {0, 600}},
        {"finger up", finger(SDL_FINGERUP, 3, 1.0f, 0.0f), Kind::Touch, TouchPhase::Ended, {800, 0}},
        {"touch copy of the mouse", finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Kind::None,
         TouchPhase::Began, {}},
    };
    for (const TouchCase& c : cases) {
        TranslatedInput in = SdlInput::translate(c.event, kWidth, kHeight);
        EXPECT_EQ(in.kind, c.kind) << c.what;
        if (c.kind != Kind::Touch) continue;
        EXPECT_EQ(in.phase, c.phase) << c.what;
        // The fractions in the table are 0, 0.25, 0.5 and 1, which a float holds exactly, so the
        // pixels can be compared without a tolerance.
        EXPECT_EQ(in.pixel, c.pixel) << c.what;
    }
}

TEST(SdlInput, SecondPointerIsIgnoredWhileTheFirstIsDown)
{
    // One event in the sequence, and whether it gets through as anything other than Kind::None.
    struct Step {
        const char* what;
        SDL_Event event;
        bool delivered;
    };
    // The first pointer to go down owns the touch until its own up; other pointers are dropped
    // meanwhile, but keys pass. Finger 2 went down while finger 1 was the owner, so its later up
    // and motion are dropped too, and it needs a new down to take over. A second down from the
    // owner is delivered, so a lost lift doesn't lock the input. The mouse then takes its turn
    // under the same rule and shuts out a finger.
    const Step steps[] = {
        {"first finger down", finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), true},
        {"second finger down", finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), false},
        {"second finger moves", finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), false},
        {"mouse down", mouseButton(kMouseDown, SDL_BUTTON_LEFT, 1, 1), false},
        {"mouse up", mouseButton(kMouseUp, SDL_BUTTON_LEFT, 1, 1), false},
        {"first finger moves", finger(SDL_FINGERMOTION, 1, 0.2f, 0.2f), true},
        {"same finger id on another device", finger(SDL_FINGERMOTION, 1, 0.2f, 0.2f, 2), false},
        {"keys pass meanwhile", key(SDL_KEYDOWN, SDLK_RETURN), true},
        {"first finger up", finger(SDL_FINGERUP, 1, 0.2f, 0.2f), true},
        {"second finger up", finger(SDL_FINGERUP, 2, 0.8f, 0.8f), false},
        {"stray motion with nothing down", finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), false},
        {"second finger now owns it", finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), true},
        {"its down again after a lost lift", finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), true},
        {"second finger up", finger(SDL_FINGERUP, 2, 0.5f, 0.5f), true},
        {"mouse down", mouseButton(kMouseDown, SDL_BUTTON_LEFT, 1, 1), true},
        {"a finger meanwhile", finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), false},
        {"mouse drag", mouseMotion(SDL_BUTTON_LMASK, 2, 2), true},
        {"mouse up", mouseButton(kMouseUp, SDL_BUTTON_LEFT, 2, 2), true},
    };
    // One object serves all the steps, as it carries the owner from one to the next. A wrong step
    // can make later ones fail too, so read the first failure first.
    SdlInput input;
    for (const Step& s : steps) {
        TranslatedInput in = input.translateSingle(s.event, kWidth, kHeight);
        // Only delivery is checked here; phases and positions are covered by the table test above.
        EXPECT_EQ(in.kind != Kind::None, s.delivered) << s.what;
    }
}

} // namespace
