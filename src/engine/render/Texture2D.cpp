/*
 * Keeps RGBA pixels that can be dropped and read again. Surfaces handed in or read back pass
 * through toRgba; releasePixels frees them only if a reader exists, getSurface restores them
 * through it, and replaceSurface installs new ones and raises the version.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {
namespace {

uint64_t g_nextTextureId = 1;

// Owns its argument from the call on: it returns the same surface if that is RGBA32 already, else
// frees it and returns a converted copy, or null on failure.
SDL_Surface* toRgba(SDL_Surface* surface)
{
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) Log::error("Texture2D: cannot convert pixels: %s", SDL_GetError());
    return converted;
}

} // namespace

Ref<Texture2D> Texture2D::createWithSurface(SDL_Surface* surface, Reader reader)
{
    SDL_Surface* rgba = toRgba(surface);
    if (!rgba) return nullptr;
    return Ref<Texture2D>(new Texture2D(rgba, std::move(reader)));
}

Texture2D::Texture2D(SDL_Surface* rgba, Reader reader)
    : surface_(rgba), reader_(std::move(reader)), width_(rgba->w), height_(rgba->h), id_(g_nextTextureId++),
      life_(std::make_shared<char>(0))
{
}

Texture2D::~Texture2D() { SDL_FreeSurface(surface_); }

Size Texture2D::getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

SDL_Surface* Texture2D::getSurface() const
{
    if (surface_ || !reader_) return surface_;
    SDL_Surface* read = toRgba(reader_());
    // Other pixels than before would show something else under the same version.
    if (read && (read->w != width_ || read->h != height_)) {
        SDL_FreeSurface(read);
        read = nullptr;
    }
    // readFailed_ limits a run of failed reads to one message; a successful read arms it again.
    if (!read && !readFailed_) Log::error("Texture2D: cannot read the pixels of a %dx%d texture back", width_, height_);
    readFailed_ = !read;
    surface_ = read;
    return surface_;
}

void Texture2D::releasePixels() const
{
    if (!reader_ || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    releasing_ = true;
}

bool Texture2D::replaceSurface(SDL_Surface* surface)
{
    SDL_Surface* rgba = toRgba(surface);
    if (!rgba) return false;
    SDL_FreeSurface(surface_);
    surface_ = rgba;
    // The old reader would bring back the former pixels. Without one, releasePixels does nothing.
    reader_ = nullptr;
    releasing_ = false;
    width_ = rgba->w;
    height_ = rgba->h;
    ++version_;
    return true;
}

} // namespace engine
