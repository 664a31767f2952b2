#include "engine/actions/EaseInOut.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<EaseInOut> EaseInOut::create(Ref<ActionInterval> action, float rate)
{
    if (!action) return nullptr;
    return Ref<EaseInOut>(new EaseInOut(std::move(action), rate));
}

float EaseInOut::ease(float t) const
{
    // See EaseIn; past 1 the second half's power has no value either.
    t = 2.0f * std::clamp(t, 0.0f, 1.0f);
    if (t < 1.0f) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

Ref<Action> EaseInOut::clone() const { return create(cloneInner(), rate_); }

} // namespace engine
