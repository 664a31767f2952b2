/*
 * Sets the y rotation from the given angles alone, so no state has to be read from the node at the
 * start.
 */
#include "engine/actions/Orbit.h"

#include "engine/Node.h"

namespace engine {

Ref<Orbit> Orbit::create(float duration, float startAngle, float deltaAngle)
{
    return Ref<Orbit>(new Orbit(duration, startAngle, deltaAngle));
}

void Orbit::update(float t)
{
    if (!target_) return;
    // Start 270 and sweep 90 give 315 at t = 0.5.
    target_->setRotationY(start_ + delta_ * t);
}

Ref<Action> Orbit::clone() const { return create(duration_, start_, delta_); }

} // namespace engine
