/*
 * Keeps a map of open controllers in step with SDL's device events. The constructor registers a
 * watch and starts the subsystem; the watch then opens and closes devices until the destructor
 * undoes both.
 */
#include "app/host/GameControllers.h"

#include "engine/Log.h"

namespace app {

GameControllers::GameControllers()
{
    // The watch first: the subsystem announces controllers already plugged in.
    SDL_AddEventWatch(&GameControllers::watch, this);
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) engine::Log::info("no game controller support: %s", SDL_GetError());
}

GameControllers::~GameControllers()
{
    // The watch goes first, so no event can change the map while its controllers are being closed.
    SDL_DelEventWatch(&GameControllers::watch, this);
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    // SDL counts subsystem starts, so only a start that succeeded is matched by a quit.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GameControllers::watch(void* selfPtr, SDL_Event* e)
{
    auto* self = static_cast<GameControllers*>(selfPtr);
    if (e->type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the device index here and an instance id on removal.
        if (SDL_GameController* c = SDL_GameControllerOpen(e->cdevice.which)) {
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // Opening a device that is already open raises SDL's reference count; when the ID is
            // already in the map, this close drops the extra reference.
            if (!self->open_.emplace(id, c).second) SDL_GameControllerClose(c);
        }
    } else if (e->type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = self->open_.find(e->cdevice.which); it != self->open_.end()) {
            SDL_GameControllerClose(it->second);
            self->open_.erase(it);
        }
    }
    // SDL ignores what an event watch returns.
    return 0;
}

} // namespace app
