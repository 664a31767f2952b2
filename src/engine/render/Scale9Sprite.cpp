/*
 * Draws a sprite frame as a 3 x 3 grid whose corners keep their size while the edges and the
 * middle stretch to fill the content. The factories end in the one taking explicit insets, which
 * sets the frame and then the insets. A missing frame is not fatal: it gives an empty content
 * size, and draw() does nothing.
 */
#include "engine/render/Scale9Sprite.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/render/FrameGeometry.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

// Without a current director the lookup fails in the same way as for an unknown name: it logs an
// error and returns null.
Ref<SpriteFrame> lookUp(const std::string& name)
{
    Director* d = Director::current();
    Ref<SpriteFrame> f = d ? d->service<SpriteFrameCache>().getSpriteFrameByName(name) : nullptr;
    if (!f) Log::error("Scale9Sprite: no sprite frame \"%s\"", name.c_str());
    return f;
}

// Shrinks two borders in proportion when they do not fit the length.
void fitBorders(float length, float& a, float& b)
{
    // The second test avoids dividing by zero. Borders of 30 and 10 in a length of 20 become 15
    // and 5.
    if (a + b <= length || a + b <= 0) return;
    float k = length / (a + b);
    a *= k;
    b *= k;
}

} // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

CapInsets Scale9Sprite::middleThird(Size o)
{
    return {o.width / 3, o.height / 3, o.width / 3, o.height / 3};
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame)
{
    // The size must be read before the frame is moved away in the next line.
    CapInsets insets = frame ? middleThird(frame->getOriginalSize()) : CapInsets{};
    return createWithSpriteFrame(std::move(frame), insets);
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame, CapInsets insets)
{
    auto s = make<Scale9Sprite>();
    s->setSpriteFrame(std::move(frame));
    s->setCapInsets(insets);
    return s;
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(lookUp(name));
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, CapInsets insets)
{
    return createWithSpriteFrame(lookUp(name), insets);
}

void Scale9Sprite::setSpriteFrame(Ref<SpriteFrame> frame)
{
    frame_ = std::move(frame);
    // Replaces any size set earlier, so a stretched size must be set after the frame.
    setContentSize(frame_ ? frame_->getOriginalSize() : Size{});
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!frame_) return;
    const Size& o = frame_->getOriginalSize();
    const Size& c = getContentSize();
    float l = insets_.left, r = insets_.right, t = insets_.top, b = insets_.bottom;
    fitBorders(o.width, l, r);
    fitBorders(o.height, t, b);
    // Target borders start from the fitted source borders and shrink again if the content is too
    // small for them, so opposite borders never overlap.
    float dl = l, dr = r, dt = t, db = b;
    fitBorders(c.width, dl, dr);
    fitBorders(c.height, dt, db);

    // With a frame 30 wide, insets of 10 and content 100 wide, sx is 0, 10, 20, 30 and dx is 0,
    // 10, 90, 100, so only the middle column stretches. At a content width of 10 the borders
    // become 5 each and the middle column vanishes.
    const float sx[4] = {0, l, o.width - r, o.width};
    const float sy[4] = {0, t, o.height - b, o.height};
    const float dx[4] = {0, dl, c.width - dr, c.width};
    const float dy[4] = {0, dt, c.height - db, c.height};
    const Color4B color = displayedVertexColor(*this);
    std::vector<TexturedVertex> v;
    std::vector<int> idx;
    v.reserve(36);
    idx.reserve(54);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            appendFramePiece(*frame_,
                             {sx[col], sy[row], sx[col + 1], sy[row + 1], dx[col], dy[row], dx[col + 1], dy[row + 1]},
                             c.height, color, {}, v, idx);
    renderer.drawTriangles(frame_->getTexture(), BlendMode::Alpha, v.data(), v.size(), idx.data(), idx.size(),
                           nodeToWorld);
}

} // namespace engine
