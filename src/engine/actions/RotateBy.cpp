/*
 * Turns a node by an angle while keeping turns that came from elsewhere.
 */
#include "engine/actions/RotateBy.h"

#include "engine/Node.h"

namespace engine {

Ref<RotateBy> RotateBy::create(float duration, float delta) { return Ref<RotateBy>(new RotateBy(duration, delta)); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (!target_) return;
    // Folds in the turn made since the last update: last_ 30 and a node now at 40 add 10 to
    // start_.
    start_ += target_->getRotation() - last_;
    last_ = start_ + delta_ * t;
    target_->setRotation(last_);
}

Ref<Action> RotateBy::clone() const { return create(duration_, delta_); }

} // namespace engine
