/*
 * Counts time afresh from each start and is done once the duration is reached.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    // A zero duration skips the division and goes straight to 1.
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_; }

} // namespace engine
