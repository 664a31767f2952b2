/*
 * Maps names to shared textures. addImage answers from the map, or else finds the file through the
 * current director, decodes it and stores the result. Textures made in memory enter the same map,
 * so their keys must differ from image names.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {
namespace {
const char* const kParticleDiscKey = "__particle_disc";
} // namespace

// The PNG loader stays up once started: IMG_Quit is not counted, and another
// director (a test's, a screenshot's) may still be loading.
TextureCache::TextureCache() { IMG_Init(IMG_INIT_PNG); }

TextureCache::~TextureCache() = default;

Ref<Texture2D> TextureCache::addImage(const std::string& name)
{
    if (auto found = getTextureForKey(name)) return found;
    Director* d = Director::current();
    std::string path = d ? d->getAssetFiles().fullPathForFilename(name) : std::string();
    // Failures are not remembered: each further call for a missing file searches and logs again.
    if (path.empty()) {
        Log::error("TextureCache: image \"%s\" not found", name.c_str());
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::error("TextureCache: cannot read image \"%s\": %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    // The file stays, so a window may let the decoded pixels go.
    Ref<Texture2D> texture = Texture2D::createWithSurface(surface, [path] { return IMG_Load(path.c_str()); });
    if (texture) textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& name, Ref<Texture2D> texture)
{
    if (texture) textures_[name] = std::move(texture);
}

Ref<Texture2D> TextureCache::getTextureForKey(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

// Drops only the map's handle. If a sprite still holds the texture, the next addImage of that name
// makes a second one.
void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeAllTextures() { textures_.clear(); }

Ref<Texture2D> TextureCache::particleDisc()
{
    if (auto found = getTextureForKey(kParticleDiscKey)) return found;
    constexpr int kSide = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Takes the pixel's centre into -1..1: column 0 gives -0.97 and column 31 gives 0.97,
            // so the disc is symmetric.
            float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            // The root lifts the linear fade: halfway out, a is 0.5 and alpha 180 instead of 128.
            // The clamp above keeps corners, where r exceeds 1, from giving a negative root.
            p[3] = static_cast<uint8_t>(std::lround(std::sqrt(a) * 255));
        }
    // Made without a reader, so releasePixels leaves these pixels in memory.
    Ref<Texture2D> t = Texture2D::createWithSurface(s);
    addTexture(kParticleDiscKey, t);
    return t;
}

} // namespace engine
