#include "engine/render/Texture2D.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {
namespace {

uint64_t g_nextTextureId = 1;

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

Ref<Texture2D> Texture2D::createWithSurface(SDL_Surface* surface)
{
    SDL_Surface* rgba = toRgba(surface);
    if (!rgba) return nullptr;
    return Ref<Texture2D>(new Texture2D(rgba));
}

Texture2D::Texture2D(SDL_Surface* rgba)
    : surface_(rgba), id_(g_nextTextureId++), life_(std::make_shared<char>(0))
{
}

Texture2D::~Texture2D() { SDL_FreeSurface(surface_); }

int Texture2D::getPixelsWide() const { return surface_->w; }
int Texture2D::getPixelsHigh() const { return surface_->h; }
Size Texture2D::getContentSize() const
{
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

bool Texture2D::replaceSurface(SDL_Surface* surface)
{
    SDL_Surface* rgba = toRgba(surface);
    if (!rgba) return false;
    SDL_FreeSurface(surface_);
    surface_ = rgba;
    ++version_;
    return true;
}

} // namespace engine
