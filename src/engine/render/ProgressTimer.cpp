/*
 * Builds triangles for a percentage of a sprite's picture afresh on each draw, either a fan around
 * a centre or a single rectangle. draw() reads the sprite's current frame, flips, blend mode and
 * colours, so changes to those show at the next draw, while setSprite() copies the content size
 * just once. Points are worked out in node space, and texture coordinates follow from their place
 * in the content.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/FrameGeometry.h"

namespace engine {
namespace {

// Where a ray from c at angle a (clockwise from straight up) leaves the rectangle [0,w] x [0,h].
Vec2 rayToBorder(Vec2 c, float a, float w, float h)
{
    Vec2 d{std::sin(a), std::cos(a)};
    // The nearest side the ray heads for wins; the 1e-6 limits skip sides it runs parallel to,
    // which would divide by almost zero. From (50, 50) in a 100 x 100 box at 45 degrees, t is 50 /
    // 0.707 and the ray ends in the corner.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (w - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (h - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * std::max(0.0f, t);
}

} // namespace

Ref<ProgressTimer> ProgressTimer::create(Ref<Sprite> sprite) { return make<ProgressTimer>(std::move(sprite)); }

ProgressTimer::ProgressTimer(Ref<Sprite> sprite)
{
    setAnchorPoint({0.5f, 0.5f});
    setSprite(std::move(sprite));
}

void ProgressTimer::setSprite(Ref<Sprite> sprite)
{
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

// Reads sprite_ unchecked, so draw() calls it only after its null test.
Color4B ProgressTimer::vertexColor() const
{
    const Color3B& a = getDisplayedColor();
    const Color3B& b = sprite_->getColor();
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255),
            static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255)};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!sprite_ || !sprite_->getSpriteFrame() || percent_ <= 0) return;
    const SpriteFrame& frame = *sprite_->getSpriteFrame();
    const Size c = getContentSize();
    if (c.width <= 0 || c.height <= 0) return;
    const Color4B color = vertexColor();
    const bool flipX = sprite_->isFlippedX(), flipY = sprite_->isFlippedY();

    // A point of the content (node space, y up) with the texture coordinate
    // the sprite would give it. Trimmed frames are treated as filling the content.
    auto at = [&](Vec2 p) {
        float s = p.x / c.width, t = 1 - p.y / c.height;
        if (flipX) s = 1 - s;
        if (flipY) t = 1 - t;
        return TexturedVertex{p, color, frame.uvAt(std::clamp(s, 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f))};
    };
    std::vector<TexturedVertex> v;
    std::vector<int> idx;

    if (type_ == Type::Bar) {
        const float p = percent_ / 100;
        // The covered part of one axis, as fractions. At 50 % and rate 1, a mid of 0 gives 0..0.5
        // and 0.5 gives 0.25..0.75; rate 0 gives 0..1 at any percentage.
        auto span = [&](float mid, float rate) {
            float size = p * rate + (1 - rate);
            float lo = std::clamp(mid, 0.0f, 1.0f) * (1 - size);
            return std::pair{lo, lo + size};
        };
        auto [x0, x1] = span(midpoint_.x, barRate_.x);
        auto [y0, y1] = span(midpoint_.y, barRate_.y);
        for (Vec2 q : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
            v.push_back(at({q.x * c.width, q.y * c.height}));
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        const Vec2 centre{midpoint_.x * c.width, midpoint_.y * c.height};
        const float sweep = 2 * std::numbers::pi_v<float> * percent_ / 100;
        const float dir = reverse_ ? -1.0f : 1.0f;
        // The rim passes the corners at these angles (clockwise from up).
        std::vector<float> angles{0};
        // Without a fan point at each corner inside the sweep, a triangle would cut straight
        // across that corner. Angles are measured along the sweep's own direction, so sorting puts
        // them in drawing order.
        for (Vec2 corner : {Vec2{c.width, c.height}, Vec2{c.width, 0}, Vec2{0, 0}, Vec2{0, c.height}}) {
            float a = std::atan2(corner.x - centre.x, corner.y - centre.y);
            a *= dir;
            if (a < 0) a += 2 * std::numbers::pi_v<float>;
            if (a > 0 && a < sweep) angles.push_back(a);
        }
        angles.push_back(sweep);
        std::sort(angles.begin(), angles.end());
        v.push_back(at(centre));
        // Multiplying by dir again restores the true direction. At 25 % of a centred 100 x 100
        // content the rim points are (50, 100), (100, 100) and (100, 50), which make two
        // triangles.
        for (float a : angles) v.push_back(at(rayToBorder(centre, a * dir, c.width, c.height)));
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    renderer.drawTriangles(frame.getTexture(), sprite_->getBlendMode(), v.data(), v.size(), idx.data(), idx.size(),
                           nodeToWorld);
}

} // namespace engine
