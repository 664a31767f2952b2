/*
 * Opens an SDL window and drives the director's frames in it. Events pass through handle(), which
 * collects input in pending_; queuePending() hands it to the director just before a step, and the
 * director's frame handler calls drawFrame(), which presents if the picture changed. run() paces
 * this by the performance counter, and waitForFrame() sleeps until the next frame is due or urgent
 * input arrives. Drawing and touch mapping both use viewport(), so they agree after a resize. Once
 * closed_ is set, the event loops and run() stop.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Without a GPU device a desktop's GL driver rasterises in software too, at
// about twice the CPU of SDL's own renderer for a frame and some 80 MB more
// resident (it brings a shader compiler along).
bool hasGpuDevice()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // With an error_code a missing directory gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test: renderD128 and card0 count as devices, by-path
        // does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    // This device node lies outside /dev/dri, so the loop above cannot find it.
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

SDL_Renderer* createRenderer(SDL_Window* window)
{
    // A renderer named in SDL_RENDER_DRIVER is the user's choice.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !hasGpuDevice()) {
        // Straight into the window's pixels, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // On failure control falls through to the accelerated attempt below.
        if (SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE))
            return sdl;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                           SDL_RENDERER_TARGETTEXTURE);
    // The last resort asks for neither vsync nor target textures; null here means that no renderer
    // could be made.
    return sdl ? sdl : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Window events after which the picture on screen may be gone or stale.
bool spoilsPicture(const SDL_Event& e)
{
    // After a targets reset the contents of render targets are lost, after a device reset the
    // textures as well.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_MOVED:
        return false;
    // Unlisted window events count as spoiling: a needless redraw costs one frame, a missed one
    // would leave a stale picture.
    default:
        return true;
    }
}

} // namespace

// Each failure undoes what was set up before it, in reverse order. On success the Window owns it
// all and its destructor does the same.
std::unique_ptr<Window> Window::open(Director& director, const std::string& title, Size pixels)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("Window: no display: %s", SDL_GetError());
        return nullptr;
    }
    int w = std::max(1, static_cast<int>(pixels.width)), h = std::max(1, static_cast<int>(pixels.height));
    // A frame larger than the screen opens scaled down, same aspect.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (w > usable.w || h > usable.h)) {
        // The limit is nine tenths of the usable area: a 1920 x 1080 request on a 1600 x 900 area
        // is fitted into 1440 x 810.
        Rect fitted = Letterbox::fit(pixels, {static_cast<float>(usable.w) * 0.9f, static_cast<float>(usable.h) * 0.9f});
        w = std::max(1, static_cast<int>(fitted.size.width));
        h = std::max(1, static_cast<int>(fitted.size.height));
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::error("Window: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* sdl = createRenderer(window);
    if (!sdl) {
        Log::error("Window: cannot draw into the window: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Must come before the constructor, which reads the frame size back as aspect_. It is the
    // requested size, even if the window opened smaller.
    director.setFrameSize(pixels);
    return std::unique_ptr<Window>(new Window(director, window, sdl));
}

Window::Window(Director& director, SDL_Window* window, SDL_Renderer* sdl)
    : director_(director), window_(window), sdl_(sdl), renderer_(std::make_unique<Renderer>(sdl)),
      input_(std::make_unique<SdlInput>()), aspect_(director.getFrameSize())
{
    // The driver holds the uploads; the files hold the pixels.
    renderer_->setReleasesPixels(true);
    // The handler captures this, so the destructor has to clear it, and the director must outlive
    // the window.
    director_.setFrameHandler([this](Director&) { drawFrame(); });
}

Window::~Window()
{
    // The order matters: first the director lets go of this window, then renderer_ goes while the
    // SDL renderer it was built on still exists, and the window goes after its renderer.
    director_.setFrameHandler(nullptr);
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Rect Window::viewport() const
{
    // Asked anew on each call, so a resize needs no bookkeeping. The sizes stay 0 if SDL cannot
    // tell.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Letterbox::fit(aspect_, {static_cast<float>(w), static_cast<float>(h)});
}

std::optional<Vec2> Window::toDesign(Vec2 windowPoint, bool clamp) const
{
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    // Guards the divisions just below; an empty picture is caught the same way before k is
    // computed.
    if (ww <= 0 || wh <= 0) return std::nullopt;
    // Window coordinates to output pixels (they differ on high-density screens).
    Vec2 p{windowPoint.x * ow / ww, windowPoint.y * oh / wh};
    Rect v = viewport();
    if (v.size.width <= 0) return std::nullopt;
    if (!v.containsPoint(p)) {
        if (!clamp) return std::nullopt;
        p.x = std::clamp(p.x, v.getMinX(), v.getMaxX());
        p.y = std::clamp(p.y, v.getMinY(), v.getMaxY());
    }
    // One factor serves both axes because the viewport keeps the aspect. Example: frame 1280 x
    // 720, window 1000 x 1000, output 2000 x 2000, picture 2000 wide at (0, 437.5). Window point
    // (500, 500) is output (1000, 1000); k is 0.64, which gives frame point (640, 360).
    const float k = aspect_.width / v.size.width;
    return director_.convertFrameToDesign({(p.x - v.origin.x) * k, (p.y - v.origin.y) * k});
}

void Window::toggleFullscreen()
{
    // The desktop flag contains the bit of plain full screen, so either mode counts as full here.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

void Window::setSize(Size size)
{
    // The change comes back as a window event, which handle() answers with a redraw.
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(size.width)), std::max(1, static_cast<int>(size.height)));
}

Size Window::getSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND: director_.pause(); return false;
    case SDL_APP_DIDENTERFOREGROUND:
        director_.resume();
        invalidate();
        return false;
    default: break;
    }
    // Window events carry no input, so they need not reach the translator.
    if (spoilsPicture(e)) {
        invalidate();
        return false;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    TranslatedInput in = input_->translateSingle(e, ww, wh);
    using Kind = TranslatedInput::Kind;
    if (in.kind == Kind::Quit) {
        // SDL also sends a quit event when its last window is closed, so the close button ends up
        // here.
        closed_ = true;
    } else if (in.kind == Kind::ToggleFullscreen) {
        toggleFullscreen();
    } else if (in.kind == Kind::Key) {
        pending_.push_back({true, TouchPhase::Began, {}, in.key, in.pressed});
        return true;
    } else if (in.kind == Kind::Touch) {
        // A touch starts only on the picture; once down it is followed into
        // the bars (clamped to the edge) so it always ends.
        if (in.phase == TouchPhase::Began) {
            if (touchDown_) return false;
            // A press in the bars leaves touchDown_ false, so the moves and the lift that follow
            // it are dropped as well.
            auto p = toDesign(in.pixel, false);
            if (!p) return false;
            touchDown_ = true;
            pending_.push_back({false, TouchPhase::Began, *p, KeyCode::None, false});
            return true;
        }
        if (touchDown_) {
            auto p = toDesign(in.pixel, true);
            // Cleared before the point is checked, so a lift that cannot be mapped does not block
            // the next press.
            if (in.phase != TouchPhase::Moved) touchDown_ = false;
            if (p) pending_.push_back({false, in.phase, *p, KeyCode::None, false});
            return in.phase != TouchPhase::Moved;
        }
    }
    return false;
}

void Window::queuePending()
{
    // Input waits in pending_ because run() may have to step the clock before delivering it.
    // Arrival order is kept across keys and touches.
    for (const PendingInput& in : pending_) {
        if (in.isKey)
            director_.queueKey(in.key, in.pressed);
        else
            director_.queueTouch(in.phase, in.point);
    }
    pending_.clear();
}

bool Window::processEvents()
{
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handle(e);
    // Nothing is stepped here; a caller with its own loop does that afterwards.
    queuePending();
    return !closed_;
}

bool Window::waitForFrame(uint64_t due)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool urgent = false;
    // Waiting events are taken even when the frame is already due, so a slow scene still gets its
    // input.
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) urgent |= handle(e);
    while (!urgent && !closed_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) break;
        // Rounded up: waking a fraction of a millisecond late costs nothing,
        // waking early would spin to the frame.
        const int ms = static_cast<int>(std::ceil(static_cast<double>(due - now) * 1000 / frequency));
        // A timeout goes back to the clock check. With 4.2 ms left the wait is 5 ms, so one
        // timeout is normally enough.
        if (!SDL_WaitEventTimeout(&e, ms)) continue;
        // A move or a redraw request is not urgent, so the wait goes on for the time that is left.
        // The rest of the queue is drained too, so a press and release that came together are
        // delivered together.
        urgent |= handle(e);
        while (!closed_ && SDL_PollEvent(&e)) urgent |= handle(e);
    }
    return urgent;
}

void Window::invalidate() { renderer_->invalidate(); }

void Window::drawFrame()
{
    // Off during the frame in which run() only brings the clock up to date.
    if (!drawing_) return;
    renderer_->setViewport(director_.getVisibleSize(), viewport());
    // Without a change nothing is presented and the old picture stays on screen.
    if (!renderer_->renderFrameIfChanged(director_)) return;
    SDL_RenderPresent(sdl_);
    ++presents_;
}

std::string Window::rendererName() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return "unknown";
    std::string name = info.name;
    // The prefix also matches the names opengles and opengles2.
    if (name.rfind("opengl", 0) == 0) {
        // The GL renderer's context is the current one on this thread.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Looked up at run time; without the function or a string from it, SDL's own name is
        // returned alone.
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* gl = get ? get(kGlRenderer) : nullptr)
            name += std::string(", ") + reinterpret_cast<const char*>(gl);
    }
    return name;
}

void Window::run(const std::function<bool(double dt)>& frame)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Seconds to counter ticks: 1/60 s at a frequency of 1,000,000,000 is about 16.7 million.
    const auto interval = static_cast<uint64_t>(director_.getAnimationInterval() * frequency);
    const auto stepOnce = [&](double dt) {
        // A given callback replaces the director's step, so it has to step the director itself.
        if (frame) return frame(dt);
        director_.step(static_cast<float>(dt));
        return true;
    };
    uint64_t last = SDL_GetPerformanceCounter();
    // Due at once, so the first frame does not wait.
    uint64_t due = last;
    bool going = true;
    while (going && !director_.isEnded() && !closed_) {
        const bool urgent = waitForFrame(due);
        if (closed_) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) counts as one slow frame.
        const double dt = std::min(0.25, static_cast<double>(now - last) / frequency);
        // Set to the real time even when dt was capped: after a stall of 2 s the step covers 0.25
        // s and the rest is dropped, not caught up.
        last = now;
        if (urgent) {
            // First the time up to the input passes without it. The second step then delivers it
            // with dt 0 and may draw, so its effects show at once without counting time twice.
            drawing_ = false;
            going = stepOnce(dt);
            drawing_ = true;
            // If the first step ended the run, the input is not delivered.
            if (going && !director_.isEnded()) {
                queuePending();
                going = stepOnce(0);
            }
            // This frame came instead of the one due.
            due = now + interval;
        } else {
            // Next due time, by example: with an interval of 16 and due 100, now 103 gives 116,
            // back on the grid. Now 130 gives 130, so one frame follows at once and the missed
            // ones are not made up singly.
            queuePending();
            going = stepOnce(dt);
            // On the grid of the interval, unless it fell a whole frame behind.
            due = std::max(due + interval, now);
        }
    }
    if (closed_) director_.end();
}

} // namespace engine
