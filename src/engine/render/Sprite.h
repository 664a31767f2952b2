#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture: a sprite frame drawn over the node's content, which is the
// frame's original size. Anchored at its centre.
class Sprite : public Node {
public:
    // An unknown name or file logs an error and gives an empty sprite (size
    // zero, draws nothing), so callers never hold a null node.
    static Ref<Sprite> create(const std::string& pngFile);
    static Ref<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ref<Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame);
    static Ref<Sprite> createWithTexture(Ref<Texture2D> texture);
    static Ref<Sprite> create();
    Sprite();

    // False (frame kept) when the name is unknown.
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(Ref<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Ref<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace engine
