/*
 * Builds and copies a timed action whose update leaves the node untouched.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

Ref<DelayTime> DelayTime::create(float duration) { return Ref<DelayTime>(new DelayTime(duration)); }

Ref<Action> DelayTime::clone() const { return create(duration_); }

} // namespace engine
