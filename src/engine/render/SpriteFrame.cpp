#include "engine/render/SpriteFrame.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
{
    if (!texture) return nullptr;
    return Ref<SpriteFrame>(new SpriteFrame(std::move(texture), rect, rotated, offset, originalSize));
}

Ref<SpriteFrame> SpriteFrame::createWithTexture(Ref<Texture2D> texture)
{
    if (!texture) return nullptr;
    Size s = texture->getContentSize();
    return create(std::move(texture), Rect{0, 0, s.width, s.height}, false, {}, s);
}

SpriteFrame::SpriteFrame(Ref<Texture2D> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize)
{
}

Vec2 SpriteFrame::trimmedTopLeft() const
{
    // The offset is the trimmed centre relative to the original centre, y up.
    return {originalSize_.width / 2 + offset_.x - rect_.size.width / 2,
            originalSize_.height / 2 - offset_.y - rect_.size.height / 2};
}

Vec2 SpriteFrame::uvAt(float s, float t) const
{
    const float w = rect_.size.width, h = rect_.size.height;
    float px, py;
    if (rotated_) {
        // Stored turned clockwise: drawn (u, v) is texel (x + h - v, y + u).
        px = rect_.origin.x + h - t * h;
        py = rect_.origin.y + s * w;
    } else {
        px = rect_.origin.x + s * w;
        py = rect_.origin.y + t * h;
    }
    return {px / texture_->getPixelsWide(), py / texture_->getPixelsHigh()};
}

} // namespace engine
