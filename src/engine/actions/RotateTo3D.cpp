/*
 * Turns a node to given x and y angles, with both turns fixed at the start and spread over the
 * same progress.
 */
#include "engine/actions/RotateTo3D.h"

#include "engine/Node.h"
#include "engine/actions/RotateTo.h"

namespace engine {

Ref<RotateTo3D> RotateTo3D::create(float duration, float angleX, float angleY)
{
    return Ref<RotateTo3D>(new RotateTo3D(duration, angleX, angleY));
}

void RotateTo3D::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getRotationX();
    startY_ = target->getRotationY();
    // Each axis picks its own direction: from 270 to 0 the turn is 90, ending at 360.
    turnX_ = RotateTo::shortestTurn(startX_, angleX_);
    turnY_ = RotateTo::shortestTurn(startY_, angleY_);
}

void RotateTo3D::update(float t)
{
    if (!target_) return;
    // Written from the stored start, so turns made elsewhere are overridden.
    target_->setRotationX(startX_ + turnX_ * t);
    target_->setRotationY(startY_ + turnY_ * t);
}

Ref<Action> RotateTo3D::clone() const { return create(duration_, angleX_, angleY_); }

} // namespace engine
