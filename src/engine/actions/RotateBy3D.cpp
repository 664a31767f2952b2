/*
 * Turns a node about x and y together, tracking a start and a last set angle for each axis.
 */
#include "engine/actions/RotateBy3D.h"

#include "engine/Node.h"

namespace engine {

Ref<RotateBy3D> RotateBy3D::create(float duration, float deltaX, float deltaY)
{
    return Ref<RotateBy3D>(new RotateBy3D(duration, deltaX, deltaY));
}

void RotateBy3D::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Setting last to the current angle makes the first update see just the change made since the
    // start.
    startX_ = lastX_ = target->getRotationX();
    startY_ = lastY_ = target->getRotationY();
}

void RotateBy3D::update(float t)
{
    if (!target_) return;
    // Changes are folded in per axis, so an outside turn about x leaves the y path alone.
    startX_ += target_->getRotationX() - lastX_;
    startY_ += target_->getRotationY() - lastY_;
    lastX_ = startX_ + deltaX_ * t;
    lastY_ = startY_ + deltaY_ * t;
    target_->setRotationX(lastX_);
    target_->setRotationY(lastY_);
}

Ref<Action> RotateBy3D::clone() const { return create(duration_, deltaX_, deltaY_); }

} // namespace engine
