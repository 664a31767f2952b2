#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Named frames from atlas property lists (director service); the format is
// docs/ATLAS_FORMAT.md. An atlas is taken whole or not at all: a malformed
// file logs an error naming the file (and the frame) and caches nothing.
class SpriteFrameCache {
public:
    // False when the file was refused.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name);
    // Null when unknown.
    Ref<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    std::set<std::string> files_;
};

} // namespace engine
