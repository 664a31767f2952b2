/*
 * Builds the director, then a window if one is wanted and possible, then the sound to go with it.
 * Failing to get a window is no error: `note` is told why and the stage carries on headless. Sound
 * is chosen by whether a window exists, not by what was asked, so a run that fell back gets
 * virtual sound as well.
 */
#include "runner/Stage.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/VirtualAudio.h"
#include "engine/platform/Window.h"
#include "session/Application.h"

namespace runner {

bool Stage::displayPresent()
{
#ifdef __ANDROID__
    return true;  // the activity's surface
#else
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
#endif
}

Stage::Stage(bool headless, const std::function<void(const std::string&)>& note)
    : director_(std::make_unique<engine::Director>())
{
    const engine::Size frame{kFrameWidth, kFrameHeight};
    // Needed headless too: screenshots take their size from it.
    director_->setFrameSize(frame);
    if (!headless && !displayPresent()) {
        note("no display: running headless");
    } else if (!headless) {
        window_ = engine::Window::open(*director_, session::Application::kWindowTitle, frame);
        if (!window_) note("the window did not open: running headless");
    }
    std::shared_ptr<engine::Audio> audio;
    if (window_)
        audio = engine::MixerAudio::openOrSilent();
    else
        audio = std::make_shared<engine::VirtualAudio>();
    director_->setService<engine::Audio>(audio);
}

Stage::~Stage()
{
    // Reset by hand because members are otherwise destroyed after this body, which would put
    // SDL_Quit before them.
    window_.reset();
    director_.reset();
    // Each part lets go of its own subsystem; what SDL keeps for the whole
    // process (its message bus connection) goes here.
    SDL_Quit();
}

} // namespace runner
