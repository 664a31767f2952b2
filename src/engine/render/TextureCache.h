#pragma once

#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// PNG textures by asset name (director service). A texture stays cached
// while the director lives or until it is removed; sprites hold their own
// handles, so removing never pulls pixels from under a node.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads through the director's asset folder. Null (and an error logged)
    // when the file is missing or not an image.
    Ref<Texture2D> addImage(const std::string& name);
    // Registers pixels made in memory under a name.
    void addTexture(const std::string& name, Ref<Texture2D> texture);
    Ref<Texture2D> getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // A soft white disc, the default picture of particles.
    Ref<Texture2D> particleDisc();

private:
    std::unordered_map<std::string, Ref<Texture2D>> textures_;
};

} // namespace engine
