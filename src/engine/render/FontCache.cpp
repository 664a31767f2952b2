/*
 * Opens fonts through SDL_ttf on first request and returns the same pointer for later requests
 * with the same key. The cache owns the fonts, so callers must not close them or use them after it
 * is destroyed.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

FontCache::FontCache()
{
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::error("FontCache: cannot start the font engine: %s", TTF_GetError());
}

FontCache::~FontCache()
{
    // Fonts have to be closed before TTF_Quit; null entries are remembered failures.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& file, int size, int outline)
{
    if (!ready_ || size <= 0) return nullptr;
    // The outline belongs in the key because TTF_SetFontOutline changes the font object itself.
    auto key = std::make_tuple(file, size, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    Director* d = Director::current();
    std::string path = d ? d->getAssetFiles().fullPathForFilename(file) : std::string();
    if (path.empty()) {
        Log::error("FontCache: font \"%s\" not found", file.c_str());
    } else {
        f = TTF_OpenFont(path.c_str(), size);
        if (!f)
            Log::error("FontCache: cannot open font \"%s\": %s", file.c_str(), TTF_GetError());
        else if (outline > 0)
            TTF_SetFontOutline(f, outline);
    }
    fonts_[key] = f;
    return f;
}

} // namespace engine
