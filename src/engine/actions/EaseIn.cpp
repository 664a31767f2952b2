#include "engine/actions/EaseIn.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<EaseIn> EaseIn::create(Ref<ActionInterval> action, float rate)
{
    if (!action) return nullptr;
    return Ref<EaseIn>(new EaseIn(std::move(action), rate));
}

float EaseIn::ease(float t) const
{
    // An outer back ease can hand in progress below 0, where a fractional
    // power has no value.
    return std::pow(std::max(t, 0.0f), rate_);
}

Ref<Action> EaseIn::clone() const { return create(cloneInner(), rate_); }

} // namespace engine
