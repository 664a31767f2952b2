/*
 * Eases progress along a cubic that dips below 0 before rising to 1.
 */
#include "engine/actions/EaseBackIn.h"

namespace engine {

Ref<EaseBackIn> EaseBackIn::create(Ref<ActionInterval> action)
{
    if (!action) return nullptr;
    return Ref<EaseBackIn>(new EaseBackIn(std::move(action)));
}

float EaseBackIn::ease(float t) const
{
    // At t = 0.5 this gives about -0.088.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

Ref<Action> EaseBackIn::clone() const { return create(cloneInner()); }

} // namespace engine
