/*
 * Blends from the position read at the start to a fixed point and adds the hop height on top.
 */
#include "engine/actions/JumpTo.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/actions/JumpBy.h"

namespace engine {

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : ActionInterval(duration), end_(position), height_(height), jumps_(std::max(0, jumps))
{
}

Ref<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps)
{
    return Ref<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t)
{
    if (!target_) return;
    // A zero delta leaves just the hop in y; at t = 1 frac is 0, so no height is added to the end
    // point.
    float hop = JumpBy::offsetAt({}, height_, jumps_, t).y;
    // Absolute positions are written, so unlike in JumpBy the next update overrides movement from
    // elsewhere.
    target_->setPosition(std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t) + hop);
}

Ref<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

} // namespace engine
