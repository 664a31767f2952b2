/*
 * Moves a node by a distance in hops, folding other movement into the start point on each update.
 */
#include "engine/actions/JumpBy.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

// A negative count becomes 0, which leaves no hops and a straight path.
JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(duration), delta_(delta), height_(height), jumps_(std::max(0, jumps))
{
}

Ref<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps)
{
    return Ref<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

Vec2 JumpBy::offsetAt(Vec2 delta, float height, int jumps, float t)
{
    // Each hop is a parabola over its share of the time, peaking at `height`.
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // The factor 4 makes the peak equal height: with 2 jumps, t = 0.25 gives frac 0.5 and the full
    // height, t = 0.5 gives 0.
    float hop = height * 4.0f * frac * (1.0f - frac);
    return {delta.x * t, delta.y * t + hop};
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!target_) return;
    // Must precede the write to last_, which still holds the position set by the previous update.
    start_ += target_->getPosition() - last_;
    last_ = start_ + offsetAt(delta_, height_, jumps_, t);
    target_->setPosition(last_);
}

Ref<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

} // namespace engine
