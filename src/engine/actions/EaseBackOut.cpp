/*
 * Eases progress along a cubic that passes 1 before settling on it.
 */
#include "engine/actions/EaseBackOut.h"

namespace engine {

Ref<EaseBackOut> EaseBackOut::create(Ref<ActionInterval> action)
{
    if (!action) return nullptr;
    return Ref<EaseBackOut>(new EaseBackOut(std::move(action)));
}

float EaseBackOut::ease(float t) const
{
    // Shifted to run from -1 to 0, so t = 0.5 gives about 1.088.
    t -= 1.0f;
    return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) + 1.0f;
}

Ref<Action> EaseBackOut::clone() const { return create(cloneInner()); }

} // namespace engine
