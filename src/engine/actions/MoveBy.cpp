/*
 * Moves a node by a distance while keeping movement that came from elsewhere.
 */
#include "engine/actions/MoveBy.h"

#include "engine/Node.h"

namespace engine {

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return Ref<MoveBy>(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) return;
    // If last_.x was 10 and the node now stands at 13, start_.x gains 3 and the whole path shifts
    // with it.
    start_ += target_->getPosition() - last_;
    last_ = start_ + delta_ * t;
    target_->setPosition(last_);
}

Ref<Action> MoveBy::clone() const { return create(duration_, delta_); }

} // namespace engine
