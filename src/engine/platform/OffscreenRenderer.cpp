/*
 * Owns a surface, an SDL software renderer that draws into it and the engine's Renderer on top.
 * render() fits the director's visible area into the image and draws a frame, after which
 * pixelAt() and savePng() read the surface directly. If construction fails, renderer_ stays null
 * and render() does nothing.
 */
#include "engine/platform/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/platform/Letterbox.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0) {
        Log::error("OffscreenRenderer: bad size %dx%d", width, height);
        return;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which pixelAt() relies
    // on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    // Also covers a failed surface, as sdl_ is then still null.
    if (!sdl_) {
        Log::error("OffscreenRenderer: cannot make a software renderer: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
}

OffscreenRenderer::~OffscreenRenderer()
{
    // Reverse order of creation, since each layer uses the one below.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(Director& director)
{
    if (!renderer_) return;
    const Size visible = director.getVisibleSize();
    renderer_->setViewport(visible, Letterbox::fit(visible, {static_cast<float>(width_), static_cast<float>(height_)}));
    renderer_->renderFrame(director);
    SDL_RenderPresent(sdl_);
}

Color4B OffscreenRenderer::pixelAt(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenRenderer::savePng(const std::string& path) const
{
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::error("OffscreenRenderer: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
