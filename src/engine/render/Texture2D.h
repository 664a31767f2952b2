#pragma once

#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Size.h"

struct SDL_Surface;

namespace engine {

// Pixels in memory (RGBA, straight alpha). Each renderer uploads its own copy
// on first use, so one texture serves the window and an offscreen target at
// the same time; the version tells renderers when the pixels changed.
class Texture2D : public RefCounted {
public:
    // Takes the surface (any format; it is converted to RGBA). Null on failure.
    static Ref<Texture2D> createWithSurface(SDL_Surface* surface);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;
    SDL_Surface* getSurface() const { return surface_; }

    // Swaps in new pixels (taken over, converted to RGBA).
    bool replaceSurface(SDL_Surface* surface);

    uint64_t getId() const { return id_; }
    uint64_t getVersion() const { return version_; }
    // Expires when the texture dies, so renderers can drop their copies.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    explicit Texture2D(SDL_Surface* rgba);

    SDL_Surface* surface_ = nullptr;
    uint64_t id_;
    uint64_t version_ = 1;
    std::shared_ptr<const void> life_;
};

} // namespace engine
