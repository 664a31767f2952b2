/*
 * Draws one sprite frame stretched over the node's content. The factories given a file, a texture
 * or a frame name lead to setSpriteFrame, which stores the frame and resets the content size to
 * the frame's original size. draw reads both, so a content size set afterwards scales the picture.
 */
#include "engine/render/Sprite.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/FrameGeometry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create() { return make<Sprite>(); }

Ref<Sprite> Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame)
{
    auto s = make<Sprite>();
    s->setSpriteFrame(std::move(frame));
    return s;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture2D> texture)
{
    return createWithSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

Ref<Sprite> Sprite::create(const std::string& pngFile)
{
    Director* d = Director::current();
    // Without a current director there is no cache to ask, so t stays null as for a failed load.
    Ref<Texture2D> t = d ? d->service<TextureCache>().addImage(pngFile) : nullptr;
    if (!t) return create();
    return createWithTexture(std::move(t));
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto s = make<Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    Director* d = Director::current();
    Ref<SpriteFrame> f = d ? d->service<SpriteFrameCache>().getSpriteFrameByName(frameName) : nullptr;
    if (!f) {
        Log::error("Sprite: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    setSpriteFrame(std::move(f));
    return true;
}

// Null is accepted and empties the sprite. A content size set by hand is lost with each new frame
// and has to be set again.
void Sprite::setSpriteFrame(Ref<SpriteFrame> frame)
{
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->getOriginalSize() : Size{});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!frame_) return;
    const Size& content = getContentSize();
    const Size& original = frame_->getOriginalSize();
    std::vector<TexturedVertex> v;
    std::vector<int> idx;
    // The piece spans the whole original picture and lands on the whole content: a 40x20 original
    // on 80x20 content comes out twice as wide.
    appendFramePiece(*frame_, {0, 0, original.width, original.height, 0, 0, content.width, content.height},
                     content.height, displayedVertexColor(*this), {flipX_, flipY_, content}, v, idx);
    renderer.drawTriangles(frame_->getTexture(), blend_, v.data(), v.size(), idx.data(), idx.size(), nodeToWorld);
}

} // namespace engine
