/*
 * Joins two cubic halves at 0.5, the first dipping below 0 and the second rising above 1.
 */
#include "engine/actions/EaseBackInOut.h"

namespace engine {

Ref<EaseBackInOut> EaseBackInOut::create(Ref<ActionInterval> action)
{
    if (!action) return nullptr;
    return Ref<EaseBackInOut>(new EaseBackInOut(std::move(action)));
}

float EaseBackInOut::ease(float t) const
{
    t *= 2.0f;
    if (t < 1.0f) return t * t * ((kOvershoot + 1.0f) * t - kOvershoot) / 2.0f;
    // The second half runs from -1 to 0; t = 0.75 gives about 1.1.
    t -= 2.0f;
    return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) / 2.0f + 1.0f;
}

Ref<Action> EaseBackInOut::clone() const { return create(cloneInner()); }

} // namespace engine
