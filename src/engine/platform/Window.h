#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Director;
class Renderer;
class SdlInput;

// A resizable desktop window that runs the director's frames. The aspect of
// the size it opens with is kept: the design is letterboxed into whatever
// size the window takes (F11 toggles full screen). Input is mapped through
// the letterbox into design coordinates and queued on the director.
class Window {
public:
    // Null, with an error logged, when there is no display to open it on.
    static std::unique_ptr<Window> open(Director& director, const std::string& title, Size pixels);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frames of the real elapsed time, paced to the animation interval,
    // until the director ends, the window is closed or `frame` returns false.
    // `frame` runs one frame of dt seconds; without one the director steps.
    void run(const std::function<bool(double dt)>& frame = {});
    bool wasClosed() const { return closed_; }
    // Handles pending window events; false once the window was closed.
    bool processEvents();
    void toggleFullscreen();
    // Window size in window coordinates; the picture keeps its aspect.
    void setSize(Size size);
    Size getSize() const;

    // Where the design is drawn, in output pixels.
    Rect viewport() const;
    // A window position (SDL's window coordinates) in design coordinates;
    // nothing when it lies in the bars, unless clamped onto the picture.
    std::optional<Vec2> toDesign(Vec2 windowPoint, bool clamp) const;

private:
    Window(Director& director, SDL_Window* window, SDL_Renderer* sdl);
    void handle(const SDL_Event& event);
    void drawFrame();

    Director& director_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    Size aspect_;
    bool touchDown_ = false;
    bool closed_ = false;
};

} // namespace engine
