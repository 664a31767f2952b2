#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A named picture inside a texture (see docs/ATLAS_FORMAT.md): the trimmed
// pixels at `rect` (top-left origin, drawn orientation's size), possibly
// stored turned 90° clockwise, placed at `offset` inside the original picture.
class SpriteFrame : public RefCounted {
public:
    static Ref<SpriteFrame> create(Ref<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    // The whole texture, untrimmed.
    static Ref<SpriteFrame> createWithTexture(Ref<Texture2D> texture);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // Where the trimmed pixels sit in the original picture: left and top
    // edges measured from its top-left corner (image orientation).
    Vec2 trimmedTopLeft() const;
    // Texture coordinates (0..1) of the trimmed picture's point at fractions
    // s (left to right) and t (top to bottom), through the stored rotation.
    Vec2 uvAt(float s, float t) const;

private:
    SpriteFrame(Ref<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Ref<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
