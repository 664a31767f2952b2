#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts by (asset file, size, outline width) (director service). A font
// that cannot be opened is remembered as missing, so its error is logged once.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the file is missing or not a font.
    TTF_Font* font(const std::string& file, int size, int outline = 0);
    size_t size() const { return fonts_.size(); }

private:
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    bool ready_ = false;
};

} // namespace engine
