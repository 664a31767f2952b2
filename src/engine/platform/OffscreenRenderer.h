#pragma once

#include <memory>
#include <string>

#include "engine/Color4B.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Director;

// Draws into pixels in memory through SDL's software renderer: no display,
// no video driver, the same picture on every machine. The design area is
// letterboxed into the image.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool isValid() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }

    // One frame of the director's scenes.
    void render(Director& director);
    // Pixel (x, y) from the top-left; transparent black outside the image.
    Color4B pixelAt(int x, int y) const;
    bool savePng(const std::string& path) const;
    SDL_Surface* surface() const { return surface_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
