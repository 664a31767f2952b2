#pragma once

#include <map>

#include <SDL.h>

namespace app {

// Opens every game controller (a remote's D-pad, a gamepad) as it is
// plugged in and closes it when it goes, so its buttons reach the window's
// input. Lives as long as the window.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

private:
    // SDL calls this as each event is queued, before the window reads it.
    static int watch(void* self, SDL_Event* event);

    std::map<SDL_JoystickID, SDL_GameController*> open_;
    bool initialised_ = false;
};

} // namespace app
