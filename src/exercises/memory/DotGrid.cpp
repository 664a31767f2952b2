/*
 * Turns (column, row) pairs into positions and back, with point() as the one place where the
 * layout is worked out. Searching and drawing both go through it, so the dots drawn and the dots
 * found agree.
 */
#include "exercises/memory/DotGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace exercises {

using namespace engine;

// A window 540 high gives 0.5; one taller than 1080 stays at 1.
float DotGrid::layoutScale(const Size& visible) { return std::min(1.0f, visible.height / kDesignHeight); }

DotGrid::DotGrid(int size, float spacing, Vec2 origin, float layoutScale)
    : size_(size), spacing_(spacing), origin_(origin), scale_(layoutScale)
{
}

Vec2 DotGrid::point(int column, int row) const
{
    // Columns run leftwards and rows downwards: at scale 1, spacing 100 and origin (0, 0), dot (2,
    // 1) is at (-300, 200).
    return {origin_.x + scale_ * (-100 - spacing_ * static_cast<float>(column)),
            origin_.y + scale_ * (300 - spacing_ * static_cast<float>(row))};
}

std::optional<std::pair<int, int>> DotGrid::dotWithin(Vec2 p, float reach) const
{
    for (int i = 0; i < size_; ++i)
        for (int j = 0; j < size_; ++j) {
            const Vec2 d = point(i, j);
            // The reach is a square around the dot, edges included, not a circle.
            if (std::fabs(d.x - p.x) <= reach && std::fabs(d.y - p.y) <= reach) return std::make_pair(i, j);
        }
    return std::nullopt;
}

std::pair<int, int> DotGrid::nearestDot(Vec2 p) const
{
    const float step = spacing();
    if (size_ <= 0 || step <= 0) return {0, 0};
    auto index = [&](float offset) {
        return std::clamp(static_cast<int>(std::lround(offset / step)), 0, size_ - 1);
    };
    // Subtracts p from dot (0, 0) because both coordinates fall as the indices grow; a point
    // beyond the grid is clamped to its edge.
    return {index((point(0, 0).x - p.x)), index((point(0, 0).y - p.y))};
}

void DotGrid::draw(Node* parent, float dotScale, int z, const Rect& hiddenBy)
{
    if (dots_) dots_->removeFromParent();
    dots_ = Node::create();
    for (int i = 0; i < size_; ++i)
        for (int j = 0; j < size_; ++j) {
            // The default empty rectangle has no width, so it hides nothing.
            if (hiddenBy.size.width > 0 && hiddenBy.containsPoint(point(i, j))) continue;
            auto dot = Sprite::createWithSpriteFrameName(kDotFrame);
            if (!dot) continue;
            dot->setColor({0, 0, 0});
            dot->setScale(dotScale * scale_);
            dot->setPosition(point(i, j));
            dots_->addChild(dot);
        }
    if (parent) parent->addChild(dots_, z);
}

} // namespace exercises
