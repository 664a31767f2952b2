/*
 * Blends a node's scale from the one read at the start to a fixed end value for each axis.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return Ref<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A rerun starts from the scale the node has then, but the end stays the same.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target_) return;
    // From 1 to 3, t = 0.5 gives 2, and t = 1 gives exactly the end scale.
    target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

Ref<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

} // namespace engine
