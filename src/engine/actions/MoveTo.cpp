/*
 * Blends a node's position from the one read at the start to a fixed end point.
 */
#include "engine/actions/MoveTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<MoveTo> MoveTo::create(float duration, Vec2 position) { return Ref<MoveTo>(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Later updates don't read the node's position again, so movement from elsewhere is
    // overridden.
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!target_) return;
    // lerp lands exactly on the end point at t = 1.
    target_->setPosition(std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t));
}

// The copy carries no start point; it reads its own when started.
Ref<Action> MoveTo::clone() const { return create(duration_, end_); }

} // namespace engine
