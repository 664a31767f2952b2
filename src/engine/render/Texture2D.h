#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/Size.h"

struct SDL_Surface;

namespace engine {

// Pixels in memory (RGBA, straight alpha). Each renderer uploads its own copy
// on first use, so one texture serves the window and an offscreen target at
// the same time; the version tells renderers when the pixels changed.
//
// Pixels that can be read again (a texture made with a reader, an image
// file's) may be given up once a window holds them: the size and identity
// stay, and the pixels are read back when another renderer (a screenshot's)
// asks for them, then given up again after that upload.
class Texture2D : public RefCounted {
public:
    // Reads the pixels afresh (any format); null when it cannot.
    using Reader = std::function<SDL_Surface*()>;

    // Takes the surface (any format; it is converted to RGBA). Null on failure.
    static Ref<Texture2D> createWithSurface(SDL_Surface* surface, Reader reader = {});
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const;
    // The pixels, read back first if they were given up; null when that
    // failed.
    SDL_Surface* getSurface() const;

    // Swaps in new pixels (taken over, converted to RGBA); they have no
    // reader, so they are kept.
    bool replaceSurface(SDL_Surface* surface);

    // Gives up the pixels in memory when they can be read again.
    void releasePixels() const;
    bool hasPixels() const { return surface_ != nullptr; }
    // True once the pixels were given up: each upload gives them up again.
    bool isReleasing() const { return releasing_; }

    uint64_t getId() const { return id_; }
    uint64_t getVersion() const { return version_; }
    // Expires when the texture dies, so renderers can drop their copies.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    Texture2D(SDL_Surface* rgba, Reader reader);

    // The pixels are a cache of what the reader gives: reading them back does
    // not change what the texture shows.
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool releasing_ = false;
    mutable bool readFailed_ = false;
    Reader reader_;
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::shared_ptr<const void> life_;
};

} // namespace engine
