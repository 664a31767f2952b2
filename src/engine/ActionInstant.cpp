/*
 * Completes an action in one step, ignoring dt.
 */
#include "engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    // Set first, so a restart inside update() stays unfinished.
    done_ = true;
    update(1.0f);
}

} // namespace engine
