#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/KeyCode.h"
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
//
// A frame is drawn and presented only when it would look different from
// the one on screen, or after the window system spoiled that one.
class Window {
public:
    // Null, with an error logged, when there is no display to open it on.
    static std::unique_ptr<Window> open(Director& director, const std::string& title, Size pixels);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frames of the real elapsed time at the animation interval, until the
    // director ends, the window is closed or `frame` returns false. `frame`
    // runs one frame of dt seconds; without one the director steps. Between
    // frames the window sleeps on its events: a press, a release or a key
    // is stepped when it arrives, the clock first brought up to that moment
    // (in a frame of its own, undrawn) and the input then delivered in a
    // frame of no time, so a reaction time ends where the input came. Moves
    // wait for the next frame.
    void run(const std::function<bool(double dt)>& frame = {});
    bool wasClosed() const { return closed_; }
    // Handles pending window events and queues their input on the director;
    // false once the window was closed.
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

    // Frames presented so far.
    uint64_t presentCount() const { return presents_; }
    // The next frame is drawn and presented, changed or not.
    void invalidate();
    // What draws: SDL's renderer, and the GL driver's own name under GL.
    std::string rendererName() const;

private:
    struct PendingInput {
        bool isKey;
        TouchPhase phase;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };
    Window(Director& director, SDL_Window* window, SDL_Renderer* sdl);
    // True for input that is stepped at once (a press, a release, a key).
    bool handle(const SDL_Event& event);
    // Handles events until the performance counter reaches `due` or input
    // that is stepped at once arrives (true).
    bool waitForFrame(uint64_t due);
    void queuePending();
    void drawFrame();

    Director& director_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::vector<PendingInput> pending_;
    Size aspect_;
    uint64_t presents_ = 0;
    bool drawing_ = true;
    bool touchDown_ = false;
    bool closed_ = false;
};

} // namespace engine
