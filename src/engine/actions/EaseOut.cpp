/*
 * Raises progress to the power 1/rate, so a rate above 1 covers ground early: at rate 2, t = 0.25
 * already gives 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<EaseOut> EaseOut::create(Ref<ActionInterval> action, float rate)
{
    if (!action) return nullptr;
    return Ref<EaseOut>(new EaseOut(std::move(action), rate));
}

float EaseOut::ease(float t) const
{
    // See EaseIn for the clamp.
    return std::pow(std::max(t, 0.0f), 1.0f / rate_);
}

Ref<Action> EaseOut::clone() const { return create(cloneInner(), rate_); }

} // namespace engine
