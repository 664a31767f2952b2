/*
 * Turns a node to an angle by fixing the shortest turn at the start and applying a share of it on
 * each update.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Ref<RotateTo> RotateTo::create(float duration, float angle) { return Ref<RotateTo>(new RotateTo(duration, angle)); }

float RotateTo::shortestTurn(float from, float to)
{
    // fmod keeps the sign and stays within 360 either way, so one correction is enough: 350 to 10
    // gives -340, then 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn <= -180.0f)
        turn += 360.0f;
    return turn;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(start_, angle_);
}

void RotateTo::update(float t)
{
    if (!target_) return;
    // The final value may differ from angle_ by full turns; from 350 to 10 it ends at 370.
    target_->setRotation(start_ + turn_ * t);
}

Ref<Action> RotateTo::clone() const { return create(duration_, angle_); }

} // namespace engine
