#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Director;
class Window;
}

namespace runner {

// The director a session runs on and its back ends: a window and the
// mixer's sound when a window is wanted and can open, else headless with
// virtual sound. The window goes before the director, and SDL last.
class Stage {
public:
    // The frame size every run starts with, in pixels.
    static constexpr float kFrameWidth = 1920, kFrameHeight = 1080;

    // `note` hears why a run that wanted a window goes headless.
    Stage(bool headless, const std::function<void(const std::string&)>& note);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Director& director() { return *director_; }
    // Null when headless.
    engine::Window* window() { return window_.get(); }
    bool headless() const { return !window_; }

    static bool displayPresent();

private:
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<engine::Window> window_;
};

} // namespace runner
