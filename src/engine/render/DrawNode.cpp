/*
 * Collects flat-coloured shapes as one indexed triangle list and submits them together in a single
 * draw call. The shape methods break their outlines into triangles, quads or fans, which are
 * appended to vertices_ and indices_. The indices are absolute positions in vertices_, so the two
 * arrays must grow together and be cleared together. Stored colours stay untinted; draw() tints a
 * copy of them.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Enough pieces that a disc looks round at its size on screen.
int discSegments(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 96); }

} // namespace

Ref<DrawNode> DrawNode::create() { return make<DrawNode>(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color)
{
    // Taken before the pushes, so base is the index of the first new vertex.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({a, color, {}});
    vertices_.push_back({b, color, {}});
    vertices_.push_back({c, color, {}});
    for (int i : {0, 1, 2}) indices_.push_back(base + i);
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color)
{
    const int base = static_cast<int>(vertices_.size());
    for (Vec2 p : {a, b, c, d}) vertices_.push_back({p, color, {}});
    // Splits along the diagonal a-c into abc and acd, so the corners must be given in order round
    // the outline.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawNode::drawDot(Vec2 centre, float radius, Color4B color)
{
    if (radius <= 0) return;
    // The rim count follows the radius within limits: radius 10 gives 12 pieces, 50 gives 40 and
    // 200 gives 96.
    const int n = discSegments(radius);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({centre, color, {}});
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        vertices_.push_back({centre + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
    }
    for (int i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The modulo closes the fan: with n = 12 the last triangle joins rim vertex base + 12 back
        // to base + 1.
        indices_.push_back(base + 1 + (i + 1) % n);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color)
{
    if (radius <= 0) return;
    Vec2 d = to - from;
    float len = d.length();
    // A zero-length segment has no direction to divide by, so it is drawn as its end dots alone.
    if (len > 0) {
        Vec2 n = Vec2{-d.y, d.x} * (radius / len);
        addQuad(from + n, from - n, to - n, to + n, color);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawCircle(Vec2 centre, float radius, int segments, Color4B color, float lineWidth)
{
    if (radius <= 0 || segments < 3 || lineWidth <= 0) return;
    // Half the line lies on each side of the radius: 10 with width 2 runs from 9 to 11. A line
    // wider than twice the radius clamps inner to 0 and fills the disc.
    const float inner = std::max(0.0f, radius - lineWidth / 2), outer = radius + lineWidth / 2;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
        addQuad(centre + u0 * inner, centre + u0 * outer, centre + u1 * outer, centre + u1 * inner, color);
    }
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth, Color4B border)
{
    const size_t n = points.size();
    if (n < 3) return;
    // The fan round points[0] gives n - 2 triangles, three for a pentagon, and matches the outline
    // only if the polygon is convex.
    if (fill.a > 0)
        for (size_t i = 1; i + 1 < n; ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    // drawSegment takes half a thickness, and its round ends fill the corners where two edges
    // meet.
    if (borderWidth > 0 && border.a > 0)
        for (size_t i = 0; i < n; ++i) drawSegment(points[i], points[(i + 1) % n], borderWidth / 2, border);
}

void DrawNode::clear()
{
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (vertices_.empty()) return;
    const Color3B& tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    // Tinting vertices_ in place would multiply the colours again on each draw. As a member,
    // scratch_ can reuse its storage between draws.
    scratch_ = vertices_;
    for (auto& v : scratch_) {
        v.color = {static_cast<uint8_t>(v.color.r * tint.r / 255), static_cast<uint8_t>(v.color.g * tint.g / 255),
                   static_cast<uint8_t>(v.color.b * tint.b / 255), static_cast<uint8_t>(v.color.a * opacity / 255)};
    }
    renderer.drawTriangles(nullptr, BlendMode::Alpha, scratch_.data(), scratch_.size(), indices_.data(),
                           indices_.size(), nodeToWorld);
}

} // namespace engine
