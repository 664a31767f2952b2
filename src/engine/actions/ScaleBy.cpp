/*
 * Blends a node's scale from the one read at the start to that scale times a factor for each axis.
 */
#include "engine/actions/ScaleBy.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

Ref<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return Ref<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so two runs in a row with factor 2 end at 4 times the first scale.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t)
{
    if (!target_) return;
    // Start 2 with factor 1.5 heads for 3 and gives 2.5 at t = 0.5.
    target_->setScale(std::lerp(startX_, startX_ * factorX_, t), std::lerp(startY_, startY_ * factorY_, t));
}

Ref<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

} // namespace engine
